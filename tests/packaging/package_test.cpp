// The Debian package that scripts/package made (the package_build test): its files, what it
// depends on, its version everywhere, its desktop files, and the game run from where it was unpacked.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "installed_program.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace packaging_test {
namespace {

namespace fs = std::filesystem;

// Runs a tool found on the PATH.
testing_support::ChildResult tool(std::vector<std::string> arguments) {
    // env looks the tool up itself, so runChild only needs one fixed path. A name with a slash,
    // such as the unpacked program's, is run as it stands, and a tool that is not there shows as
    // exit code 127.
    arguments.insert(arguments.begin(), "/usr/bin/env");
    return testing_support::runChild(arguments, {}, 120);
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\n");
    // Text that is empty or all blanks has no first character to keep. Past this line the search
    // from the end is sure to find one.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline, so text that ends in one gives no empty last line, and empty text
    // gives no lines at all.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The package names of a relation field such as Depends ("libc6 (>= 2.35), libpng16-16 ...").
std::set<std::string> packagesOf(const std::string& relations) {
    std::set<std::string> names;
    std::istringstream in(relations);
    for (std::string relation; std::getline(in, relation, ',');) {
        const std::string alternative = trimmed(relation);
        // Cuts at a version, an architecture or an alternative: "libc6 (>= 2.35)" gives libc6, and
        // of "a | b" only a is kept. With none of these characters the whole piece is the name.
        const std::string name = alternative.substr(0, alternative.find_first_of(" (:|"));
        // A blank piece, such as one between two commas, is not a package.
        if (!name.empty()) names.insert(name);
    }
    return names;
}

// The package path, the unpacked tree and the result of unpacking are static and shared by the
// suite. SetUpTestSuite only records what happened, and SetUp checks it before each test, so a
// package that is absent or broken fails them all with its reason. Tests should only read the
// tree: a file added there would upset the exact list of contents.
class DebianPackage : public testing::Test {
protected:
    // The package unpacked once for the suite, as dpkg would install it, into a root of its own.
    static void SetUpTestSuite() {
        // The architecture is part of the package's file name, as in "_amd64.deb", so it is asked
        // of the machine the test runs on.
        const std::string architecture = trimmed(tool({"dpkg", "--print-architecture"}).output);
        deb_ = fs::path(PACKAGE_OUTPUT) / ("vornik_" VORNIK_VERSION "_" + architecture + ".deb");
        root_ = std::make_unique<testing_support::TempDir>();
        // -x only extracts the files: nothing is registered with dpkg and no maintainer script is
        // run, so root rights are not needed.
        unpacked_ = tool({"dpkg-deb", "-x", deb_.string(), root_->path().string()});
    }
    // The pointer is static; without the reset the folder would last until the program's static
    // objects are destroyed.
    static void TearDownTestSuite() { root_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(fs::is_regular_file(deb_)) << deb_ << ", which the package_build test makes";
        ASSERT_EQ(unpacked_.exitCode, 0) << unpacked_.errors;
    }

    // The path must be relative: joined with one that starts with a slash, the root would be
    // dropped and the test would look at the machine's own files.
    static fs::path installed(const std::string& path) { return root_->path() / path; }
    // A field that the package lacks gives an empty string, which the callers' comparisons then
    // report.
    static std::string field(const std::string& name) {
        return trimmed(tool({"dpkg-deb", "-f", deb_.string(), name}).output);
    }

    inline static fs::path deb_;
    inline static std::unique_ptr<testing_support::TempDir> root_;
    inline static testing_support::ChildResult unpacked_;
};

TEST_F(DebianPackage, HoldsTheGameItsDesktopEntryIconsManualsMetadataAndNothingElse) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_->path())) {
        // Folders are left out, and the paths are taken from the root so that they can be compared
        // with the list below.
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root_->path()).string());
    }
    std::set<std::string> expected = {
        "usr/games/vornik",
        "usr/share/applications/" VORNIK_APP_ID ".desktop",
        "usr/share/metainfo/" VORNIK_APP_ID ".metainfo.xml",
        "usr/share/man/man6/vornik.6.gz",
        "usr/share/man/fr/man6/vornik.6.gz",
        "usr/share/doc/vornik/copyright",
        "usr/share/doc/vornik/changelog.gz",
    };
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        expected.insert("usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) +
                        "/apps/vornik.png");
    }
    // The sets must be equal, so an extra file fails the test just as a lacking one does.
    EXPECT_EQ(files, expected);

    struct stat program {};
    ASSERT_EQ(stat(installed("usr/games/vornik").c_str(), &program), 0);
    // The mask takes off the file type, which st_mode holds as well.
    EXPECT_EQ(program.st_mode & 0777, 0755u);
}

TEST_F(DebianPackage, DependsOnTheLibrariesItLinksOrLoadsForTextAndSnapshotsAndSuggestsSdlForItsFallbackWindow) {
    const testing_support::ChildResult headers = tool({"objdump", "-p", installed("usr/games/vornik").string()});
    ASSERT_EQ(headers.exitCode, 0) << headers.errors;
    const std::string multiarch = trimmed(tool({"dpkg-architecture", "-qDEB_HOST_MULTIARCH"}).output);
    std::set<std::string> owners;
    for (const std::string& line : linesOf(headers.output)) {
        std::istringstream words(line);
        std::string tag, library;
        if (!(words >> tag >> library) || tag != "NEEDED") continue;
        const testing_support::ChildResult owner = tool({"dpkg-query", "-S", "*/" + multiarch + "/" + library});
        ASSERT_EQ(owner.exitCode, 0) << library << ": " << owner.errors;
        for (const std::string& found : linesOf(owner.output)) owners.insert(found.substr(0, found.find(':')));
    }
    ASSERT_FALSE(owners.empty()) << headers.output;

    // fontconfig, FreeType and libpng are loaded with dlopen too, which shlibs cannot see, but the
    // text needs the first two on a start that has nothing remembered, and the snapshots the third:
    // they are named by hand.
    for (const char* loaded : {"libfontconfig1", "libfreetype6", "libpng16-16"}) owners.insert(loaded);
    const std::set<std::string> depends = packagesOf(field("Depends"));
    EXPECT_EQ(depends, owners) << "Depends: " << field("Depends");
    // SDL2 is loaded with dlopen, which shlibs cannot see: only the fallback window needs it, where
    // no X server answers, so it is never pulled in (a recommendation would bring dozens of
    // packages onto a minimal system).
    EXPECT_EQ(depends.count("libsdl2-2.0-0"), 0u) << "Depends: " << field("Depends");
    EXPECT_EQ(field("Recommends"), "");
    EXPECT_EQ(packagesOf(field("Suggests")), std::set<std::string>{"libsdl2-2.0-0"})
        << "Suggests: " << field("Suggests");
}

TEST_F(DebianPackage, TheUnpackedProgramRunsHeadlessFromTheRootFolder) {
    e2e::expectResumesASavedGame(installed("usr/games/vornik"));
}

TEST_F(DebianPackage, TheMetadataAndTheDesktopEntryValidate) {
    const testing_support::ChildResult metadata = tool(
        {"appstreamcli", "validate", "--no-net",
         installed("usr/share/metainfo/" VORNIK_APP_ID ".metainfo.xml").string()});
    EXPECT_EQ(metadata.exitCode, 0) << metadata.output << metadata.errors;
    for (const std::string& line : linesOf(metadata.output)) {
        EXPECT_TRUE(line.rfind("E:", 0) != 0 && line.rfind("W:", 0) != 0) << line;
    }
    const testing_support::ChildResult entry = tool(
        {"desktop-file-validate", installed("usr/share/applications/" VORNIK_APP_ID ".desktop").string()});
    EXPECT_EQ(entry.exitCode, 0) << entry.errors;
    EXPECT_EQ(entry.output + entry.errors, "");
    // The package's program is on every PATH, and Debian's policy wants it named so.
    const std::string text = testing_support::readFile(installed("usr/share/applications/" VORNIK_APP_ID ".desktop"));
    EXPECT_NE(text.find("\nExec=vornik\n"), std::string::npos) << text;
}

TEST_F(DebianPackage, ShowsTheProjectVersionAndDateEverywhere) {
    const std::string changelog = SOURCE_DIR "/debian/changelog";
    const std::time_t entryTime = std::stoll(
        trimmed(tool({"dpkg-parsechangelog", "-l", changelog, "-S", "Timestamp"}).output));
    char entryDate[16] = {};
    std::tm utc{};
    std::strftime(entryDate, sizeof entryDate, "%Y-%m-%d", gmtime_r(&entryTime, &utc));

    const std::string pageHeading = ".TH VORNIK 6 " VORNIK_RELEASE_DATE " \"Vornik " VORNIK_VERSION "\"";
    const struct {
        const char* where;
        std::string text;
        std::string expected;
    } places[] = {
        {"the package", field("Version"), VORNIK_VERSION},
        {"debian/changelog", trimmed(tool({"dpkg-parsechangelog", "-l", changelog, "-S", "Version"}).output),
         VORNIK_VERSION},
        {"debian/changelog's date", entryDate, VORNIK_RELEASE_DATE},
        {"the metadata", testing_support::readFile(installed("usr/share/metainfo/" VORNIK_APP_ID ".metainfo.xml")),
         "<release version=\"" VORNIK_VERSION "\" date=\"" VORNIK_RELEASE_DATE "\"/>"},
        {"the manual page", tool({"gzip", "-dc", installed("usr/share/man/man6/vornik.6.gz").string()}).output,
         pageHeading},
        {"the French manual page",
         tool({"gzip", "-dc", installed("usr/share/man/fr/man6/vornik.6.gz").string()}).output, pageHeading},
        {"the About box", testing_support::readFile(SOURCE_DIR "/resources/vornik.rc"),
         "\"Vornik Version " VORNIK_VERSION "\""},
    };
    for (const auto& place : places) {
        EXPECT_NE(place.text.find(place.expected), std::string::npos)
            << place.where << " lacks " << place.expected << ":\n"
            << place.text.substr(0, 400);
    }
    // The package's, unlike a local build's, says nothing of where it was built.
    EXPECT_EQ(tool({installed("usr/games/vornik").string(), "--version"}).output, "vornik " VORNIK_VERSION "\n");
}

}  // namespace
}  // namespace packaging_test
