/*
 * Hands the command line, less the program name, to RunDataTool and exits with its result.
 */
#include "DataTool.h"
#include "FileSizeSignal.h"

#include <iostream>

int main(int argc, char** argv)
{
    ReportFileSizeLimitAsWriteError();
    return RunDataTool(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
