// The .res that the build embedded in the executable, as its generated source hands it over.
#pragma once

#include <cstddef>

// The generated source of an executable with resources defines this function; the layer gives
// it a weak default answering nothing, so that an executable without resources links all the
// same and its module simply holds none. A function rather than a data symbol, so that the size
// travels with the bytes and no array of unknown size is declared.
extern "C" const unsigned char* vornik_embedded_resources(std::size_t* size);
