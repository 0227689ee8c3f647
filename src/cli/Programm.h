#pragma once
// mindestnetto-cli as a function: parses the arguments, writes the table to
// stdout and corrections and errors to stderr, and returns the exit status
// (0; 2 bad input; 64 bad call or unknown item; 74 output not written).

namespace zm::cli {

int Programm(int argc, const char* const* argv);

} // namespace zm::cli
