// mistlight-placeholders CONTENT_DIR OUT_DATA_DIR: writes a labelled picture for every picture the
// content names and a generated sound for every cue it lists, where content/ provides none.
// mistlight-placeholders --gradient FILE: writes the alpha-blending test gradient to FILE.
#include <cstdio>
#include <string>

#include "devtools/Placeholders.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--gradient") {
        if (game::Placeholders::WriteGradient(argv[2])) return 0;
        std::fprintf(stderr, "mistlight-placeholders: cannot write '%s'\n", argv[2]);
        return 1;
    }
    if (argc != 3) {
        std::fputs("usage: mistlight-placeholders CONTENT_DIR OUT_DATA_DIR\n"
                   "       mistlight-placeholders --gradient FILE\n",
                   stderr);
        return 2;
    }
    int written = 0;
    const int failures = game::Placeholders::Generate(argv[1], argv[2], written);
    std::printf("mistlight-placeholders: %d file(s) written, %d error(s)\n", written, failures);
    return failures == 0 ? 0 : 1;
}
