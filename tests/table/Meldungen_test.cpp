// The words a front says after a command, and the short forms of a link or a
// command line. Expected texts are the ones the users asked for (German
// singular and plural written out here), not derived from the code.
#include "table/Meldungen.h"
#include "table/Tabelle.h"

#include <gtest/gtest.h>

#include <string>

namespace zm {
namespace {

TEST(Meldungen, SingularAndPlural)
{
    struct Fall {
        std::string ist;
        std::string soll;
    };
    const Fall faelle[] = {
        {MeldungBerechnet(1), "Tabelle berechnet: 1 Zeile"},
        {MeldungBerechnet(2), "Tabelle berechnet: 2 Zeilen"},
        {MeldungBerechnet(201), "Tabelle berechnet: 201 Zeilen"},
        {MeldungBerechnet(199999), "Tabelle berechnet: 199.999 Zeilen"}, // grouped as German texts write it
        {MeldungKopiert(1), "1 Zelle kopiert"},
        {MeldungKopiert(10), "10 Zellen kopiert"},
        {MeldungGespeichert("Mindestnetto 2008-2010.csv"), "Gespeichert: Mindestnetto 2008-2010.csv"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.ist, f.soll);
}

TEST(Langformen, ShortFormsInAnyCaseOthersUntouched)
{
    struct Fall {
        std::string begrenzung, rechtskreis;
        std::string sollBegrenzung, sollRechtskreis;
    };
    const Fall faelle[] = {
        {"keine", "west", "keine (BAT / TVöD)", "West"},
        {"KEINE", "Ost", "keine (BAT / TVöD)", "Ost"},
        {"bbg", "OST", "Beitragsbemessungsgrenze", "Ost"},
        {"Bbg", "wEsT", "Beitragsbemessungsgrenze", "West"},
        // No short form: the table computation refuses or takes it as it is.
        {"kein", "o", "kein", "o"},
        {"keine ", "West ", "keine ", "West "},
        {"keine (BAT / TVöD)", "West", "keine (BAT / TVöD)", "West"},
        {"KEİNE", "öst", "KEİNE", "öst"},
    };
    for (const Fall& f : faelle) {
        Eingaben e;
        e.begrenzung = f.begrenzung;
        e.rechtskreis = f.rechtskreis;
        e.jahr = "2004";
        Langformen(e);
        EXPECT_EQ(e.begrenzung, f.sollBegrenzung) << f.begrenzung;
        EXPECT_EQ(e.rechtskreis, f.sollRechtskreis) << f.rechtskreis;
        EXPECT_EQ(e.jahr, "2004");
    }
}

} // namespace
} // namespace zm
