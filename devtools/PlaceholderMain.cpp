// mistlight-placeholders CONTENT_DIR OUT_DATA_DIR: writes a labelled picture for every picture the
// content names and a generated sound for every cue it lists, where content/ provides none.
#include <cstdio>
#include <string>

#include "devtools/Placeholders.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: mistlight-placeholders CONTENT_DIR OUT_DATA_DIR\n", stderr);
        return 2;
    }
    int written = 0;
    const int failures = game::Placeholders::Generate(argv[1], argv[2], written);
    std::printf("mistlight-placeholders: %d file(s) written, %d error(s)\n", written, failures);
    return failures == 0 ? 0 : 1;
}
