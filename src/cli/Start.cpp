#include "cli/Programm.h"

int main(int argc, char** argv)
{
    return zm::cli::Programm(argc, argv);
}
