// The library's attach: loading libPathlume.so makes its resource module known (there is no
// operating-system entry point for it here), so that the wizard's dialog templates are found
// while its entry points run. Built into Pathlume only.
#include "resources/PathlumeResources.h"

namespace
{
class CPathlumeLibrary
{
public:
    CPathlumeLibrary() { PathlumeResourceModule(); }
};
const CPathlumeLibrary s_library;
} // namespace
