// protected_stdout PROGRAM: runs the Windows program PROGRAM with this
// program's standard output, made inheritable and protected from closing,
// so that PROGRAM's close of its standard output fails as a close on a
// failing file system would; exits with PROGRAM's status, or with 125 if it
// cannot run it.

#include <windows.h>

#include <cstdio>
#include <string>

static int fail(const char* what)
{
    std::fprintf(stderr, "protected_stdout: %s: Windows error %lu\n", what, GetLastError());
    return 125;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: protected_stdout PROGRAM\n");
        return 125;
    }
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    const DWORD flags = HANDLE_FLAG_INHERIT | HANDLE_FLAG_PROTECT_FROM_CLOSE;
    if (!SetHandleInformation(output, flags, flags))
        return fail("cannot protect standard output");

    std::string command = std::string("\"") + argv[1] + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = output;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process;
    if (!CreateProcessA(0, &command[0], 0, 0, TRUE, 0, 0, 0, &startup, &process))
        return fail(argv[1]);
    DWORD status = 125;
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &status);
    return static_cast<int>(status);
}
