// Identifiers of the command bar tests' resources.
#pragma once

// Three 16 x 16 images: red, green and blue squares on the toolbars' light grey.
#define IDB_TEST_STRIP 111
