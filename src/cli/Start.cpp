#include "cli/Konsole.h"
#include "cli/Programm.h"

int main(int argc, char** argv)
{
    const zm::cli::Konsole konsole(argc, argv);
    return zm::cli::Programm(konsole.argc(), konsole.argv());
}
