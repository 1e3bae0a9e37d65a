// The game executable: parses the command line, starts the engine and runs the frame loop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "game/CommandLine.h"
#include "game/GameScenes.h"

int main(int argc, char** argv) {
    game::CommandLine options;
    std::string error;
    if (!game::ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "mistlight: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(game::CommandLineHelp(), stdout);
        return 0;
    }
    return game::RunGame(options);
}
