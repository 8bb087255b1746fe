// The table of system texts: one for every code the layer sets.
#include "system_messages.h"

#include <algorithm>
#include <iterator>

namespace ppc::kernel {

namespace {

struct SystemMessage {
    DWORD code;
    std::u16string_view text;
};

// In increasing order of code. Inserts such as %1 are part of a text; FormatMessageW leaves them
// as they are.
constexpr SystemMessage kMessages[] = {
    {ERROR_SUCCESS, u"L'opération s'est terminée correctement.\r\n"},
    {ERROR_INVALID_FUNCTION, u"Cette fonction n'est pas valide.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"Le fichier indiqué est introuvable.\r\n"},
    {ERROR_PATH_NOT_FOUND, u"Le chemin d'accès indiqué est introuvable.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"Trop de fichiers sont ouverts : le système ne peut pas en ouvrir d'autre.\r\n"},
    {ERROR_ACCESS_DENIED, u"L'accès est refusé.\r\n"},
    {ERROR_INVALID_HANDLE, u"Le descripteur indiqué n'est pas valide.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"La mémoire disponible ne suffit pas pour traiter cette commande.\r\n"},
    {ERROR_BAD_FORMAT, u"%1 n'est pas une application reconnue par ce système.\r\n"},
    {ERROR_INVALID_ACCESS, u"Le code d'accès demandé n'est pas valide.\r\n"},
    {ERROR_INVALID_DATA, u"Les données ne sont pas valides.\r\n"},
    {ERROR_OUTOFMEMORY, u"La mémoire disponible ne suffit pas pour mener cette opération à bien.\r\n"},
    {ERROR_NOT_READY, u"Le périphérique n'est pas prêt.\r\n"},
    {ERROR_WRITE_FAULT, u"Le système ne parvient pas à écrire sur le périphérique indiqué.\r\n"},
    {ERROR_READ_FAULT, u"Le système ne parvient pas à lire le périphérique indiqué.\r\n"},
    {ERROR_GEN_FAILURE, u"Un périphérique relié au système ne fonctionne pas.\r\n"},
    {ERROR_SHARING_VIOLATION, u"Le fichier est déjà ouvert d'une manière qui interdit cet accès.\r\n"},
    {ERROR_HANDLE_EOF, u"La fin du fichier a été atteinte.\r\n"},
    {ERROR_HANDLE_DISK_FULL, u"Le disque est plein.\r\n"},
    {ERROR_NOT_SUPPORTED, u"Cette requête n'est pas prise en charge.\r\n"},
    {ERROR_FILE_EXISTS, u"Le fichier existe déjà.\r\n"},
    {ERROR_INVALID_PARAMETER, u"Un des paramètres est incorrect.\r\n"},
    {ERROR_DISK_FULL, u"L'espace libre sur le disque ne suffit pas.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"Cette fonction n'existe pas sur ce système.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"La zone de données passée à un appel système est trop petite.\r\n"},
    {ERROR_INVALID_NAME, u"La syntaxe du nom de fichier, de répertoire ou de volume est incorrecte.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"Le module indiqué est introuvable.\r\n"},
    {ERROR_NEGATIVE_SEEK, u"Le pointeur de fichier ne peut pas être placé avant le début du fichier.\r\n"},
    {ERROR_BAD_PATHNAME, u"Le chemin d'accès indiqué n'est pas valide.\r\n"},
    {ERROR_ALREADY_EXISTS, u"Impossible de créer un fichier qui existe déjà.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"Le nom du fichier ou son extension est trop long.\r\n"},
    {ERROR_MORE_DATA, u"D'autres données sont disponibles.\r\n"},
    {ERROR_NO_MORE_ITEMS, u"Il n'y a plus de données.\r\n"},
    {ERROR_DIRECTORY, u"Le nom de répertoire n'est pas valide.\r\n"},
    {ERROR_MR_MID_NOT_FOUND, u"Le texte du message numéro 0x%1 est introuvable dans le fichier de messages de %2.\r\n"},
    {ERROR_INVALID_FLAGS, u"Les indicateurs ne sont pas valides.\r\n"},
    {ERROR_BADDB, u"La base de données du registre est endommagée.\r\n"},
    {ERROR_BADKEY, u"La clé du registre n'est pas valide.\r\n"},
    {ERROR_CANTOPEN, u"Impossible d'ouvrir la clé du registre.\r\n"},
    {ERROR_CANTREAD, u"Impossible de lire la clé du registre.\r\n"},
    {ERROR_CANTWRITE, u"Impossible d'écrire la clé du registre.\r\n"},
    {ERROR_REGISTRY_CORRUPT, u"Le registre est endommagé : un de ses fichiers ou son image en mémoire n'a plus une structure valide.\r\n"},
    {ERROR_REGISTRY_IO_FAILED, u"Une lecture ou une écriture du registre a échoué sans reprise possible.\r\n"},
    {ERROR_KEY_DELETED, u"Cette opération ne peut pas porter sur une clé du registre qui a été supprimée.\r\n"},
    {ERROR_DLL_INIT_FAILED, u"La routine d'initialisation d'une bibliothèque de liens dynamiques (DLL) a échoué.\r\n"},
    {ERROR_INVALID_WINDOW_HANDLE, u"Le descripteur de fenêtre n'est pas valide.\r\n"},
    {ERROR_INVALID_MENU_HANDLE, u"Le descripteur de menu n'est pas valide.\r\n"},
    {ERROR_INVALID_CURSOR_HANDLE, u"Le descripteur de curseur n'est pas valide.\r\n"},
    {ERROR_INVALID_ACCEL_HANDLE, u"Le descripteur de la table d'accélérateurs n'est pas valide.\r\n"},
    {ERROR_TLW_WITH_WSCHILD, u"Impossible de créer une fenêtre enfant de premier niveau.\r\n"},
    {ERROR_CANNOT_FIND_WND_CLASS, u"La classe de fenêtre est introuvable.\r\n"},
    {ERROR_WINDOW_OF_OTHER_THREAD, u"La fenêtre appartient à un autre thread.\r\n"},
    {ERROR_CLASS_ALREADY_EXISTS, u"La classe existe déjà.\r\n"},
    {ERROR_CLASS_DOES_NOT_EXIST, u"La classe n'existe pas.\r\n"},
    {ERROR_CLASS_HAS_WINDOWS, u"La classe a encore des fenêtres ouvertes.\r\n"},
    {ERROR_INVALID_INDEX, u"L'index n'est pas valide.\r\n"},
    {ERROR_INVALID_ICON_HANDLE, u"Le descripteur d'icône n'est pas valide.\r\n"},
    {ERROR_WINDOW_NOT_DIALOG, u"La fenêtre n'est pas une boîte de dialogue.\r\n"},
    {ERROR_CONTROL_ID_NOT_FOUND, u"L'identificateur de contrôle est introuvable.\r\n"},
    {ERROR_MENU_ITEM_NOT_FOUND, u"L'élément de menu est introuvable.\r\n"},
    {ERROR_RESOURCE_DATA_NOT_FOUND, u"Le fichier image indiqué ne contient pas de section de ressources.\r\n"},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, u"Le type de ressource indiqué est introuvable dans le fichier image.\r\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND, u"Le nom de ressource indiqué est introuvable dans le fichier image.\r\n"},
    {ERROR_RESOURCE_LANG_NOT_FOUND, u"La langue de ressource indiquée est introuvable dans le fichier image.\r\n"},
};

constexpr bool inIncreasingOrder() {
    for (std::size_t i = 1; i < std::size(kMessages); ++i) {
        if (kMessages[i - 1].code >= kMessages[i].code) return false;
    }
    return true;
}
static_assert(inIncreasingOrder(), "the system texts are searched by halves");

}  // namespace

std::u16string_view systemMessage(DWORD code) {
    const auto found = std::lower_bound(std::begin(kMessages), std::end(kMessages), code,
                                        [](const SystemMessage& message, DWORD wanted) { return message.code < wanted; });
    return found != std::end(kMessages) && found->code == code ? found->text : std::u16string_view();
}

}  // namespace ppc::kernel
