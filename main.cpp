// Writes b^4 + a^2 for every a and b from 1 to 10, a in the outer loop and
// b in the inner one, each value followed by one space, all on one
// unterminated line. The largest value, 10^4 + 10^2, has five digits, so the
// stream's default six significant digits write each one as a plain integer.

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>

using namespace std;

int main()
{
    int a, b;
    // A lost or cut table must not pass for success. Output may be
    // unbuffered, so any write can be the one that fails: errno is cleared
    // before each (a successful call may leave it set) and the loops stop at
    // the first failure, leaving that write's reason in errno.
    for (a = 1; a <= 10 && cout; a++) {
        for (b = 1; b <= 10 && cout; b++) {
            errno = 0;
            cout << pow(b, 4.0) + a * a << " ";
        }
    }
    if (cout) {
        errno = 0;
        cout.flush();
    }
    bool written = static_cast<bool>(cout);
    if (written) {
        // Some file systems (NFS, FUSE) report a failed write only when the
        // file is closed, so standard output is closed here and checked.
        // cout writes through stdout; detached, it leaves the closed stream
        // alone when the runtime flushes it at exit.
        cout.rdbuf(0);
        errno = 0;
        written = fclose(stdout) == 0;
    }
    if (!written) {
        const int reason = errno;
        cerr << "table: write error: "
             << (reason != 0 ? strerror(reason) : "output stream failed") << '\n';
        return 1;
    }
    return 0;
}
