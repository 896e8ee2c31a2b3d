// Build step: writes every program of the catalog as its program file into the folder of drive Z:.
#include <iostream>

#include "pc/dos/program_file.h"
#include "programs/all_programs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_program_files FOLDER\n";
        return 2;
    }
    pc::ProgramCatalog catalog;
    programs::add_all_programs(catalog);
    try {
        pc::write_program_files(catalog, argv[1]);
    } catch (const std::exception& e) {
        std::cerr << "write_program_files: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
