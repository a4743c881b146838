// Writes the bundled sample game into the folder named on the command line.
#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-game FOLDER\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder / "src");
    {
        std::ofstream map(folder / "resource.map", std::ios::binary);
        const char terminator[6] = {'\xFF', '\xFF', '\xFF', '\xFF', '\xFF', '\xFF'};
        map.write(terminator, 6);
    }
    std::ofstream(folder / "resource.001", std::ios::binary);
    std::ofstream(folder / "game.ini") << "[Game]\nName=Wrenfield Sample\n";
    return 0;
}
