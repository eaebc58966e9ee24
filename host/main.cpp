// The desktop host executable.
#include <cstdio>

int main() {
    std::printf("frostella\n");
    return 0;
}
