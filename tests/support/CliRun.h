#pragma once

#include "support/ProgramRun.h"

// A command of lumora-cli run in this process, as its main() runs it: its output and errors
// caught in memory, `input` on standard input. Much faster than starting the program; a case
// that needs the program itself (its signals, its own environment) starts it with runProgram.
ProgramRun runCli(const QStringList& arguments, const QByteArray& input = {});
