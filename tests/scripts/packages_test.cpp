// The set-up's Debian packages (scripts/packages.sh) on a machine of stand-ins: apt-get, apt-cache,
// dpkg-query, sudo and id answer as on Debian 12 and note how they were called, so that nothing is
// installed and no root or network is needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ChildResult;

// apt-get's simulation of installing cowsay and sl with what they need, and the archives' sizes
// (9496 + 21372 + 13172 bytes) and Installed-Size (41 + 92 + 60 KiB): apt itself says 44.0 kB to
// get and 198 kB of disk space.
constexpr const char* kStandIns[][2] = {
    {"id", "#!/bin/sh\n[ \"$1\" = -u ] && echo \"$STAND_IN_UID\" && exit 0\nexec /usr/bin/id \"$@\"\n"},
    {"sudo",
     "#!/bin/sh\necho \"sudo $*\" >>\"$STAND_IN_CALLS\"\n"
     "if [ \"$STAND_IN_SUDO\" = refuses ]; then\n"
     "  echo 'Sorry, user player may not run sudo on this machine.' >&2; exit 1\nfi\n"
     "[ \"$1\" = -v ] && exit 0\nexec env \"$@\"\n"},
    {"dpkg-query",
     "#!/bin/sh\nfor last; do :; done\ncase \" $STAND_IN_INSTALLED \" in\n"
     "  *\" $last \"*) printf 'install ok installed' ;;\n  *) exit 1 ;;\nesac\n"},
    {"apt-get",
     "#!/bin/sh\necho \"apt-get $*\" >>\"$STAND_IN_CALLS\"\n"
     "case \" $* \" in\n"
     "  *\" update \"*) touch \"$STAND_IN_LISTS\"; echo 'Hit:1 http://deb.debian.org/debian bookworm InRelease' ;;\n"
     "  *\" -s \"*)\n"
     "    [ -e \"$STAND_IN_LISTS\" ] || { echo 'E: Unable to locate package sl' >&2; exit 100; }\n"
     "    echo 'Inst libtext-charwidth-perl (0.04-11 Debian:12.15/oldstable [amd64])'\n"
     "    echo 'Inst cowsay (3.03+dfsg2-8 Debian:12.15/oldstable [all])'\n"
     "    echo 'Inst sl (5.02-1+b1 Debian:12.15/oldstable [amd64])'\n"
     "    echo 'Conf sl (5.02-1+b1 Debian:12.15/oldstable [amd64])' ;;\n"
     "  *\" --print-uris \"*)\n"
     "    echo \"'http://deb.debian.org/l.deb' libtext-charwidth-perl_0.04-11_amd64.deb 9496 MD5Sum:c7\"\n"
     "    echo \"'http://deb.debian.org/c.deb' cowsay_3.03+dfsg2-8_all.deb 21372 MD5Sum:33\"\n"
     "    echo \"'http://deb.debian.org/s.deb' sl_5.02-1+b1_amd64.deb 13172 MD5Sum:84\" ;;\n"
     "  *\" install \"*) echo 'Unpacking sl (5.02-1+b1) ...'; echo 'Setting up sl (5.02-1+b1) ...' ;;\n"
     "esac\n"},
    {"apt-cache",
     "#!/bin/sh\nfor package; do\n  case $package in\n"
     "    libtext-charwidth-perl=0.04-11) size=41 ;;\n    cowsay=3.03+dfsg2-8) size=92 ;;\n"
     "    sl=5.02-1+b1) size=60 ;;\n    *) continue ;;\n  esac\n"
     "  printf 'Package: %s\\nInstalled-Size: %s\\n\\n' \"${package%=*}\" \"$size\"\ndone\n"},
};

constexpr const char* kSummary =
    "Installing 3 Debian packages (44.0 kB to download, 198 kB on disk) with apt-get, for: sl cowsay\n";

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(SetUpPackages, SaysWhatItInstallsThenShowsAptAndTakesOneNoFromSudo) {
    struct Case {
        const char* what;
        const char* uid;
        const char* installed;
        const char* sudo;
        bool listsThere;
        int exitCode;
        std::vector<std::string> calls;  // in order
        std::vector<std::string> shown;  // on the terminal, in order
    };
    const std::string install = "apt-get install -y --no-install-recommends sl cowsay";
    const std::string simulate = "apt-get -s install --no-install-recommends sl cowsay";
    const std::string uris = "apt-get --print-uris -qq install --no-install-recommends sl cowsay";
    const Case cases[] = {
        {"nothing missing: a stage like the others",
         "1000",
         "sl cowsay",
         "grants",
         true,
         0,
         {},
         {"Debian packages for the build... done ("}},
        {"sudo grants: the count and the sizes, then apt's own lines",
         "1000",
         "",
         "grants",
         true,
         0,
         {simulate, uris, "sudo -v", "sudo DEBIAN_FRONTEND=noninteractive " + install, install},
         {"Debian packages for the build... \n", kSummary, "Unpacking sl", "Setting up sl",
          "Debian packages for the build: done ("}},
        {"sudo refuses: said once, with what to do, and nothing run",
         "1000",
         "",
         "refuses",
         true,
         1,
         {simulate, uris, "sudo -v"},
         {kSummary, "Sorry, user player may not run sudo on this machine.\n",
          "sudo refused, so nothing was installed: have an administrator run, as root, apt-get install sl cowsay",
          "Debian packages for the build: failed\n"}},
        {"root on a fresh machine: the lists first",
         "0",
         "",
         "grants",
         false,
         0,
         {simulate, "apt-get update", simulate, uris, install},
         {"Hit:1", kSummary, "Setting up sl", "Debian packages for the build: done ("}},
    };
    for (const Case& c : cases) {
        testing_support::TempDir folder;
        for (const auto& [name, text] : kStandIns) {
            testing_support::writeFile(folder / "bin" / name, text);
            fs::permissions(folder / "bin" / name, fs::perms::owner_all);
        }
        if (c.listsThere) testing_support::writeFile(folder / "lists", "");
        testing_support::writeFile(folder / "calls", "");
        const ChildResult run = testing_support::runChild(
            {"/bin/bash", "-c",
             "set -euo pipefail; . \"$0/scripts/packages.sh\"; . \"$0/scripts/stages.sh\"; "
             "VORNIK_LOG=$STAND_IN_LOG; vornik_shown_stage 'Debian packages for the build' "
             "vornik_install_packages sl cowsay",
             SOURCE_DIR},
            {{"PATH", (folder / "bin").string() + ":/usr/bin:/bin"},
             {"STAND_IN_UID", c.uid},
             {"STAND_IN_INSTALLED", c.installed},
             {"STAND_IN_SUDO", c.sudo},
             {"STAND_IN_LISTS", (folder / "lists").string()},
             {"STAND_IN_CALLS", (folder / "calls").string()},
             {"STAND_IN_LOG", (folder / "setup.log").string()}});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.output << run.errors;
        std::string expectedCalls;
        for (const std::string& call : c.calls) expectedCalls += call + "\n";
        EXPECT_EQ(testing_support::readFile(folder / "calls"), expectedCalls) << c.what;
        const std::string shown = run.output + run.errors;
        std::size_t at = 0;
        for (const std::string& part : c.shown) {
            const std::size_t found = shown.find(part, at);
            EXPECT_NE(found, std::string::npos) << c.what << ": no \"" << part << "\" (after the others) in\n" << shown;
            if (found != std::string::npos) at = found + part.size();
            // What the terminal shows the log keeps too, each line once.
            if (part.find("Debian packages for the build") == std::string::npos) {
                EXPECT_EQ(count(testing_support::readFile(folder / "setup.log"), part), 1u) << c.what << ": " << part;
                EXPECT_EQ(count(shown, part), 1u) << c.what << ": " << part;
            }
        }
    }
}

}  // namespace
