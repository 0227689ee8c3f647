// mindestnetto-cli: the table of "Berechnen" without a window.
#include "cli/Ausgabe.h"
#include "cli/Konsole.h"
#include "table/Tabelle.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>

namespace {

constexpr int kFehlerEingabe = 2;
constexpr int kFehlerAufruf = 64;

} // namespace

int main(int argc, char** argv)
{
    const zm::cli::Konsole konsole(argc, argv);
    zm::Eingaben e;
    bool csv = false;

    CLI::App app{"Mindestnettotabelle Altersteilzeit: berechnet für jede 5-Euro-Stufe des Bruttoentgelts\n"
                 "und jede Steuerklasse (1/4, 2, 3, 5, 6) den Mindestnettobetrag, wie das Fenster\n"
                 "nach \"Berechnen\". Die Optionen nehmen dieselben Texte wie die Eingabefelder.",
                 "mindestnetto-cli"};
    app.set_help_flag("-h,--help", "Zeigt diese Hilfe und endet");
    app.set_version_flag("--version", "mindestnetto-cli " MN_VERSION, "Zeigt die Version und endet");
    app.get_formatter()->label("OPTIONS", "OPTIONEN");
    app.get_formatter()->label("Options", "Optionen");
    app.get_formatter()->label("Usage", "Aufruf");
    app.get_formatter()->label("TEXT", "TEXT");
    app.get_formatter()->column_width(26);
    app.footer("Korrekturen der Eingaben stehen je in einer Zeile auf stderr. Ein Text, der keine Zahl ist,\n"
               "beendet das Programm mit Status 2 und der Fehlermeldung auf stderr.\n");

    app.add_option("--jahr", e.jahr,
                   "Jahr: \"2008-2010\", \"2005-2007\", \"2004\", \"2003\" oder \"2002\" (Vorgabe: \"2008-2010\")");
    app.add_option("--obergrenze", e.begrenzung,
                   "Obergrenze: \"Beitragsbemessungsgrenze\" oder \"keine (BAT / TVöD)\" "
                   "(Vorgabe: \"Beitragsbemessungsgrenze\")");
    app.add_option("--rechtskreis", e.rechtskreis, "Rechtskreis: \"West\" oder \"Ost\" (Vorgabe: \"West\")");
    app.add_option("--prozent", e.prozent, "Aufstockung in Prozent, ab 70 (Vorgabe: \"70\")");
    app.add_option("--von", e.von, "kleinstes Bruttoentgelt, z. B. \"2.000,00\" (Vorgabe: \"2.000,00\")");
    app.add_option("--bis", e.bis, "größtes Bruttoentgelt, z. B. \"3.000,00\" (Vorgabe: \"3.000,00\")");
    app.add_flag("--csv", csv, "CSV statt Texttabelle: Titelzeile, dann eine Zeile je Stufe, Trenner \";\"");

    try {
        app.parse(konsole.argc(), konsole.argv());
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::puts("mindestnetto-cli " MN_VERSION " (Mindestnettotabelle Altersteilzeit)");
        return 0;
    } catch (const CLI::ExtrasError&) {
        std::fprintf(stderr, "Unbekanntes Argument. Aufruf siehe: mindestnetto-cli --help\n");
        return kFehlerAufruf;
    } catch (const CLI::ParseError&) {
        std::fprintf(stderr, "Ungültiger Aufruf (jede Option erwartet einen Text). Aufruf siehe: mindestnetto-cli --help\n");
        return kFehlerAufruf;
    }

    const zm::Ergebnis r = zm::Berechne(e);
    for (const auto& k : r.korrekturen)
        std::fprintf(stderr, "%s\n", zm::beschreibe(k).c_str());
    if (!r.ok()) {
        try {
            std::rethrow_exception(r.fehler);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "%s\n", ex.what());
        }
        return kFehlerEingabe;
    }

    if (csv)
        zm::cli::schreibeCsv(stdout, r.zeilen);
    else
        zm::cli::schreibeText(stdout, r.zeilen);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
