// Fuzz target: any bytes as user.reg; what parses must come back the same from the text we write.
#include <string>
#include <string_view>

#include "fuzz/fuzz_target.h"
#include "registry/hive_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using ppc::registry::Key;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Key hive;
    std::string problem;
    if (!ppc::registry::parseHive(bytes, &hive, &problem)) {
        fuzz::expect(!problem.empty(), "a refused hive says why");
        return 0;
    }
    // Every change is written back at once: a hive that does not read back is lost at the next
    // start, set aside as user.reg.bad.
    const std::string text = ppc::registry::writeHive(hive);
    Key again;
    fuzz::expect(ppc::registry::parseHive(text, &again, &problem), "the hive as written cannot be read back");
    fuzz::expect(again == hive, "the hive as written reads back as another");
    fuzz::expect(ppc::registry::writeHive(again) == text, "the hive read back is written otherwise");
    return 0;
}
