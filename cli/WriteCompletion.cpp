// SPDX-License-Identifier: GPL-3.0-or-later
// Writes daylune-cli's bash completion into the file it is given; run when daylune-cli is built,
// so the completion knows the commands and options of the table that daylune-cli was built with.
#include "CommandTable.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: daylune_write_completion FILE\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "# SPDX-License-Identifier: GPL-3.0-or-later\n" << cli::bashCompletion();
    out.close();
    if (!out) {
        std::cerr << "daylune_write_completion: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
