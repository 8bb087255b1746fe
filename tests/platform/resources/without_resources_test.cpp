// An executable that embeds no resources still links, and its module simply holds none.
// Sources: the layer's own: a program without resources.
#include <gtest/gtest.h>

#include <windows.h>

#include "resources/module.h"

namespace {

TEST(WithoutResources, TheModuleExistsAndHoldsNothing) {
    HMODULE module = GetModuleHandleW(nullptr);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module, ppc::resources::mainModule());
    SetLastError(0);
    EXPECT_EQ(FindResourceW(nullptr, MAKEINTRESOURCEW(103), RT_DIALOG), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    WCHAR text[8];
    EXPECT_EQ(LoadStringW(module, 40006, text, 8), 0);
    EXPECT_EQ(LoadBitmapW(module, MAKEINTRESOURCEW(108)), nullptr);
    // The system's own icons and cursor do not come from the module.
    EXPECT_NE(LoadIconW(nullptr, IDI_QUESTION), nullptr);
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), nullptr);
}

}  // namespace
