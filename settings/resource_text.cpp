// Loading a string of the program's own resources.
#include "settings/resource_text.h"

ResourceText::ResourceText(HINSTANCE instance, UINT id) {
    LoadStringW(instance, id, text_, CAPACITY);
}
