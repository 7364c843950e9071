#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvel::test {

// Runs a check as a user whom file permissions bind: in this process, or, when the tests run as
// root (who may write anywhere), in a child process as the user "nobody". The check cannot use
// the test macros there; it returns whether it held.
inline bool RunUnprivileged(const std::function<bool()>& check) {
    if (::geteuid() != 0) return check();
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Makes a folder read-only for everyone but leaves one file in it writable: the file could be
// rewritten in place, but no new file can be made beside it.
inline void MakeReadOnlyBut(const std::filesystem::path& folder, const std::string& writableFile) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder / writableFile, perms::owner_read | perms::owner_write |
                                                            perms::group_read | perms::group_write |
                                                            perms::others_read | perms::others_write);
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read | perms::others_exec);
}

} // namespace zorvel::test
