// Building .res images in memory, and the test resources' module.
#include "res_builder.h"

#include <gtest/gtest.h>

#include "resources/module.h"

extern "C" const unsigned char* vornik_test_resources(std::size_t* size);

namespace resources_test {

namespace {

void putId(std::vector<unsigned char>& out, const Id& id) {
    if (id.text.empty()) {
        putWord(out, 0xFFFF);
        putWord(out, id.ordinal);
        return;
    }
    testing_support::putUnits(out, id.text);
    putWord(out, 0);
}

void align(std::vector<unsigned char>& out) {
    while (out.size() % 4 != 0) out.push_back(0);
}

}  // namespace

ResBuilder::ResBuilder() {
    add(Id(std::uint16_t{0}), Id(std::uint16_t{0}), {});
}

ResBuilder& ResBuilder::add(const Id& type, const Id& name, std::span<const unsigned char> data, WORD language) {
    std::vector<unsigned char> header;
    putId(header, type);
    putId(header, name);
    align(header);
    putDword(bytes, static_cast<std::uint32_t>(data.size()));
    putDword(bytes, static_cast<std::uint32_t>(8 + header.size() + 16));
    bytes.insert(bytes.end(), header.begin(), header.end());
    putDword(bytes, 0);      // DataVersion
    putWord(bytes, 0x1030);  // MemoryFlags
    putWord(bytes, language);
    putDword(bytes, 0);  // Version
    putDword(bytes, 0);  // Characteristics
    bytes.insert(bytes.end(), data.begin(), data.end());
    align(bytes);
    return *this;
}

void expectFailures(const std::function<bool(HINSTANCE, LPCWSTR)>& load, std::span<const LoadFailure> cases) {
    for (const LoadFailure& c : cases) {
        SetLastError(0);
        EXPECT_FALSE(load(c.instance, c.name)) << c.what;
        EXPECT_EQ(GetLastError(), c.error) << c.what;
    }
}

std::span<const unsigned char> testImage() {
    std::size_t size = 0;
    const unsigned char* bytes = vornik_test_resources(&size);
    return {bytes, size};
}

HINSTANCE testModule() {
    static HINSTANCE module = ppc::resources::openModule(testImage());
    return module;
}

}  // namespace resources_test
