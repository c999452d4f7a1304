// One entry of a zip archive written anew: the spreadsheet writer formats its numbers itself
// (to sixteen significant digits, so a measure of 9.96 is written 9.960000000000001), and the
// item list's export writes them again as the rest of the program writes numbers.
#pragma once

#include <functional>
#include <string>

// Reads the archive, gives the named entry's bytes to change (stored or deflated entries), and
// writes the archive back in place with the entry deflated anew, every other entry copied as it
// was. False, leaving the file untouched, when the file is no zip archive this understands
// (none of its entries over 4 GiB, no archive split over files) or has no such entry.
bool RewriteZipEntry(const std::string& archive, const std::string& entry,
                     const std::function<std::string(const std::string&)>& change);

// The sheet's number cells ("<c ...><v>number</v></c>" without a type) written with at most
// twelve decimals and no trailing zeros, as the program's files write numbers; text cells and
// everything else unchanged.
std::string WriteSheetNumbersShort(const std::string& sheet);
