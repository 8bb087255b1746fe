// Loading a string of the program's own resources from g_hInstance.
#include "app/resource_text.h"

#include "app/game_state.h"

ResourceText::ResourceText(UINT id) {
    LoadStringW(g_hInstance, id, text_, CAPACITY);
}
