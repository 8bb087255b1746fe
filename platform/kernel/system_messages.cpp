// The table of system texts: one for every code the layer sets, in French and in English.
#include "system_messages.h"

#include <algorithm>
#include <iterator>

namespace ppc::kernel {

namespace {

struct SystemMessage {
    DWORD code;
    std::u16string_view french;
    std::u16string_view english;
};

// In increasing order of code, each text in both of the device's languages. Inserts such as %1 are part of a text;
// FormatMessageW leaves them as they are.
constexpr SystemMessage kMessages[] = {
    {ERROR_SUCCESS, u"L'opération s'est terminée correctement.\r\n", u"The operation completed successfully.\r\n"},
    {ERROR_INVALID_FUNCTION, u"Cette fonction n'est pas valide.\r\n", u"This function is not valid.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"Le fichier indiqué est introuvable.\r\n", u"The file given cannot be found.\r\n"},
    {ERROR_PATH_NOT_FOUND, u"Le chemin d'accès indiqué est introuvable.\r\n", u"The path given cannot be found.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"Trop de fichiers sont ouverts : le système ne peut pas en ouvrir d'autre.\r\n",
     u"Too many files are open: the system cannot open another one.\r\n"},
    {ERROR_ACCESS_DENIED, u"L'accès est refusé.\r\n", u"Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, u"Le descripteur indiqué n'est pas valide.\r\n", u"The handle given is not valid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"La mémoire disponible ne suffit pas pour traiter cette commande.\r\n",
     u"There is not enough memory available to process this command.\r\n"},
    {ERROR_BAD_FORMAT, u"%1 n'est pas une application reconnue par ce système.\r\n",
     u"%1 is not an application this system recognises.\r\n"},
    {ERROR_INVALID_ACCESS, u"Le code d'accès demandé n'est pas valide.\r\n",
     u"The access code asked for is not valid.\r\n"},
    {ERROR_INVALID_DATA, u"Les données ne sont pas valides.\r\n", u"The data is not valid.\r\n"},
    {ERROR_OUTOFMEMORY, u"La mémoire disponible ne suffit pas pour mener cette opération à bien.\r\n",
     u"There is not enough memory available to complete this operation.\r\n"},
    {ERROR_NOT_READY, u"Le périphérique n'est pas prêt.\r\n", u"The device is not ready.\r\n"},
    {ERROR_WRITE_FAULT, u"Le système ne parvient pas à écrire sur le périphérique indiqué.\r\n",
     u"The system cannot write to the device given.\r\n"},
    {ERROR_READ_FAULT, u"Le système ne parvient pas à lire le périphérique indiqué.\r\n",
     u"The system cannot read from the device given.\r\n"},
    {ERROR_GEN_FAILURE, u"Un périphérique relié au système ne fonctionne pas.\r\n",
     u"A device attached to the system is not working.\r\n"},
    {ERROR_SHARING_VIOLATION, u"Le fichier est déjà ouvert d'une manière qui interdit cet accès.\r\n",
     u"The file is already open in a way that forbids this access.\r\n"},
    {ERROR_HANDLE_EOF, u"La fin du fichier a été atteinte.\r\n", u"The end of the file has been reached.\r\n"},
    {ERROR_HANDLE_DISK_FULL, u"Le disque est plein.\r\n", u"The disk is full.\r\n"},
    {ERROR_NOT_SUPPORTED, u"Cette requête n'est pas prise en charge.\r\n", u"This request is not supported.\r\n"},
    {ERROR_FILE_EXISTS, u"Le fichier existe déjà.\r\n", u"The file already exists.\r\n"},
    {ERROR_INVALID_PARAMETER, u"Un des paramètres est incorrect.\r\n", u"One of the parameters is wrong.\r\n"},
    {ERROR_DISK_FULL, u"L'espace libre sur le disque ne suffit pas.\r\n",
     u"There is not enough free space on the disk.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"Cette fonction n'existe pas sur ce système.\r\n",
     u"This function does not exist on this system.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"La zone de données passée à un appel système est trop petite.\r\n",
     u"The data area passed to a system call is too small.\r\n"},
    {ERROR_INVALID_NAME, u"La syntaxe du nom de fichier, de répertoire ou de volume est incorrecte.\r\n",
     u"The file, folder or volume name is not written correctly.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"Le module indiqué est introuvable.\r\n", u"The module given cannot be found.\r\n"},
    {ERROR_NEGATIVE_SEEK, u"Le pointeur de fichier ne peut pas être placé avant le début du fichier.\r\n",
     u"The file pointer cannot be placed before the start of the file.\r\n"},
    {ERROR_BAD_PATHNAME, u"Le chemin d'accès indiqué n'est pas valide.\r\n", u"The path given is not valid.\r\n"},
    {ERROR_ALREADY_EXISTS, u"Impossible de créer un fichier qui existe déjà.\r\n",
     u"A file that already exists cannot be created.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"Le nom du fichier ou son extension est trop long.\r\n",
     u"The file name or its extension is too long.\r\n"},
    {ERROR_MORE_DATA, u"D'autres données sont disponibles.\r\n", u"More data is available.\r\n"},
    {ERROR_NO_MORE_ITEMS, u"Il n'y a plus de données.\r\n", u"There is no more data.\r\n"},
    {ERROR_DIRECTORY, u"Le nom de répertoire n'est pas valide.\r\n", u"The folder name is not valid.\r\n"},
    {ERROR_MR_MID_NOT_FOUND, u"Le texte du message numéro 0x%1 est introuvable dans le fichier de messages de %2.\r\n",
     u"The text for message number 0x%1 cannot be found in the message file of %2.\r\n"},
    {ERROR_INVALID_FLAGS, u"Les indicateurs ne sont pas valides.\r\n", u"The flags are not valid.\r\n"},
    {ERROR_BADDB, u"La base de données du registre est endommagée.\r\n", u"The registry database is damaged.\r\n"},
    {ERROR_BADKEY, u"La clé du registre n'est pas valide.\r\n", u"The registry key is not valid.\r\n"},
    {ERROR_CANTOPEN, u"Impossible d'ouvrir la clé du registre.\r\n", u"The registry key cannot be opened.\r\n"},
    {ERROR_CANTREAD, u"Impossible de lire la clé du registre.\r\n", u"The registry key cannot be read.\r\n"},
    {ERROR_CANTWRITE, u"Impossible d'écrire la clé du registre.\r\n", u"The registry key cannot be written.\r\n"},
    {ERROR_REGISTRY_CORRUPT,
     u"Le registre est endommagé : un de ses fichiers ou son image en mémoire n'a plus une structure valide.\r\n",
     u"The registry is damaged: one of its files or its image in memory no longer has a valid structure.\r\n"},
    {ERROR_REGISTRY_IO_FAILED, u"Une lecture ou une écriture du registre a échoué sans reprise possible.\r\n",
     u"A read or a write of the registry failed and cannot be retried.\r\n"},
    {ERROR_KEY_DELETED, u"Cette opération ne peut pas porter sur une clé du registre qui a été supprimée.\r\n",
     u"This operation cannot be carried out on a registry key that has been deleted.\r\n"},
    {ERROR_DLL_INIT_FAILED, u"La routine d'initialisation d'une bibliothèque de liens dynamiques (DLL) a échoué.\r\n",
     u"The start-up routine of a dynamic-link library (DLL) failed.\r\n"},
    {ERROR_INVALID_WINDOW_HANDLE, u"Le descripteur de fenêtre n'est pas valide.\r\n",
     u"The window handle is not valid.\r\n"},
    {ERROR_INVALID_MENU_HANDLE, u"Le descripteur de menu n'est pas valide.\r\n", u"The menu handle is not valid.\r\n"},
    {ERROR_INVALID_CURSOR_HANDLE, u"Le descripteur de curseur n'est pas valide.\r\n",
     u"The cursor handle is not valid.\r\n"},
    {ERROR_INVALID_ACCEL_HANDLE, u"Le descripteur de la table d'accélérateurs n'est pas valide.\r\n",
     u"The accelerator table handle is not valid.\r\n"},
    {ERROR_TLW_WITH_WSCHILD, u"Impossible de créer une fenêtre enfant de premier niveau.\r\n",
     u"A top-level child window cannot be created.\r\n"},
    {ERROR_CANNOT_FIND_WND_CLASS, u"La classe de fenêtre est introuvable.\r\n",
     u"The window class cannot be found.\r\n"},
    {ERROR_WINDOW_OF_OTHER_THREAD, u"La fenêtre appartient à un autre thread.\r\n",
     u"The window belongs to another thread.\r\n"},
    {ERROR_CLASS_ALREADY_EXISTS, u"La classe existe déjà.\r\n", u"The class already exists.\r\n"},
    {ERROR_CLASS_DOES_NOT_EXIST, u"La classe n'existe pas.\r\n", u"The class does not exist.\r\n"},
    {ERROR_CLASS_HAS_WINDOWS, u"La classe a encore des fenêtres ouvertes.\r\n",
     u"The class still has open windows.\r\n"},
    {ERROR_INVALID_INDEX, u"L'index n'est pas valide.\r\n", u"The index is not valid.\r\n"},
    {ERROR_INVALID_ICON_HANDLE, u"Le descripteur d'icône n'est pas valide.\r\n", u"The icon handle is not valid.\r\n"},
    {ERROR_WINDOW_NOT_DIALOG, u"La fenêtre n'est pas une boîte de dialogue.\r\n",
     u"The window is not a dialog box.\r\n"},
    {ERROR_CONTROL_ID_NOT_FOUND, u"L'identificateur de contrôle est introuvable.\r\n",
     u"The control identifier cannot be found.\r\n"},
    {ERROR_MENU_ITEM_NOT_FOUND, u"L'élément de menu est introuvable.\r\n", u"The menu item cannot be found.\r\n"},
    {ERROR_RESOURCE_DATA_NOT_FOUND, u"Le fichier image indiqué ne contient pas de section de ressources.\r\n",
     u"The image file given holds no resource section.\r\n"},
    {ERROR_RESOURCE_TYPE_NOT_FOUND, u"Le type de ressource indiqué est introuvable dans le fichier image.\r\n",
     u"The resource type given cannot be found in the image file.\r\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND, u"Le nom de ressource indiqué est introuvable dans le fichier image.\r\n",
     u"The resource name given cannot be found in the image file.\r\n"},
    {ERROR_RESOURCE_LANG_NOT_FOUND, u"La langue de ressource indiquée est introuvable dans le fichier image.\r\n",
     u"The resource language given cannot be found in the image file.\r\n"},
};

constexpr bool inIncreasingOrder() {
    for (std::size_t i = 1; i < std::size(kMessages); ++i) {
        if (kMessages[i - 1].code >= kMessages[i].code) return false;
    }
    return true;
}
static_assert(inIncreasingOrder(), "the system texts are searched by halves");

}  // namespace

std::u16string_view systemMessage(DWORD code, UiLanguage language) {
    const auto found = std::lower_bound(
        std::begin(kMessages), std::end(kMessages), code,
        [](const SystemMessage& message, DWORD wanted) { return message.code < wanted; });
    if (found == std::end(kMessages) || found->code != code) return {};
    return language == UiLanguage::English ? found->english : found->french;
}

}  // namespace ppc::kernel
