#include "cli/Konsole.h"
#include "cli/Programm.h"
#include "datei/Datei.h"

int main(int argc, char** argv)
{
    zm::RaeumeBeiSignalAuf();
    const zm::cli::Konsole konsole(argc, argv);
    return zm::cli::Programm(konsole.argc(), konsole.argv());
}
