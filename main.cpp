// Writes b^4 + a^2 for every a and b from 1 to 10, a major and b minor,
// each value followed by one space, all on one unterminated line.

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>

using namespace std;

int main()
{
    int a, b;
    for (a = 1; a <= 10; a++) {
        for (b = 1; b <= 10; b++) {
            cout << pow(b, 4.0) + a * a << " ";
        }
    }

    // A lost or cut table must not pass for success, so flush here, while
    // the reason for a failed write is still in errno, rather than at exit.
    errno = 0;
    cout.flush();
    if (!cout) {
        const int reason = errno;
        cerr << "table: write error: "
             << (reason != 0 ? strerror(reason) : "output stream failed") << '\n';
        return 1;
    }
    return 0;
}
