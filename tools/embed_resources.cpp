// Build tool: turns a compiled .res into a C++ source that hands it to the layer at run time.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool isIdentifier(const std::string& text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
    for (char c : text)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::string sourceFor(const std::vector<unsigned char>& image, const std::string& inputName,
                      const std::string& symbol) {
    std::ostringstream out;
    out << "// Generated from " << inputName << " by vornik_embed_resources: do not edit.\n"
        << "#include <cstddef>\n\nnamespace {\n\n"
        // Aligned so that the structures in the resources can be read in place.
        << "alignas(16) const unsigned char kImage[] = {";
    for (std::size_t i = 0; i < image.size(); ++i) {
        if (i % 16 == 0) out << "\n   ";
        char byte[8];
        std::snprintf(byte, sizeof byte, " 0x%02x,", image[i]);
        out << byte;
    }
    if (image.empty()) out << "0";
    out << "\n};\n\n}  // namespace\n\n"
        << "extern \"C\" const unsigned char* " << symbol << "(std::size_t* size) {\n"
        << "    *size = " << image.size() << ";\n"
        << "    return kImage;\n}\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || !isIdentifier(argv[3])) {
        std::fprintf(stderr, "usage: vornik_embed_resources INPUT.res OUTPUT.cpp SYMBOL\n");
        return 2;
    }
    std::ifstream input(argv[1], std::ios::binary);
    if (!input) {
        std::fprintf(stderr, "vornik_embed_resources: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::vector<unsigned char> image{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    const std::string source = sourceFor(image, std::filesystem::path(argv[1]).filename().string(), argv[3]);

    // Written beside and renamed, so that an interrupted build never leaves half a source.
    const std::filesystem::path output = argv[2];
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << source;
        if (!file.flush()) {
            std::fprintf(stderr, "vornik_embed_resources: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, output, error);
    if (error) {
        std::fprintf(stderr, "vornik_embed_resources: cannot write %s: %s\n", argv[2], error.message().c_str());
        return 1;
    }
    return 0;
}
