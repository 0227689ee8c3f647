// Every thrown value reaches the user as a German message, in every front.
#include "errors/errors.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(Fehler, EveryThrownValueBecomesAGermanMessage)
{
    struct Fall {
        std::exception_ptr wurf;
        const char* meldung;
    };
    const Fall faelle[] = {
        {std::make_exception_ptr(zm::ConversionError("abc")), "'abc' ist kein gültiger Gleitkommawert"},
        {std::make_exception_ptr(std::bad_alloc()), "Nicht genügend Arbeitsspeicher für diese Tabelle"},
        {std::make_exception_ptr(std::length_error("vector::reserve")),
         "Nicht genügend Arbeitsspeicher für diese Tabelle"},
        // A library's English text never reaches the user.
        {std::make_exception_ptr(std::runtime_error("filesystem error: status")), "Unbekannter Fehler"},
        {std::make_exception_ptr(42), "Unbekannter Fehler"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(zm::Meldung(f.wurf), f.meldung);
}

} // namespace
