// Best-effort writes to standard error: straight to the descriptor, so that no stream keeps an error.
#include "core/standard_error.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace ppc {

void writeStandardError(std::string_view text) {
    const int savedErrno = errno;
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    errno = savedErrno;
}

void sayOnStandardError(std::string_view line) {
    std::string text;
    text.reserve(line.size() + 1);
    text.append(line);
    text += '\n';
    writeStandardError(text);
}

}  // namespace ppc
