/*
 * Sets the signal's disposition for the whole process; programs it executes inherit it.
 */
#include "FileSizeSignal.h"

#include <csignal>

void ReportFileSizeLimitAsWriteError()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
