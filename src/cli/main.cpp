/*
 * Passes the arguments, without the program name, to RunCli and returns its exit status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommand.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return wf::cli::RunCli(args, std::cout, std::cerr);
}
