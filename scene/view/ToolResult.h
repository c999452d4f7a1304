// How a placing tool's run ended (CJig::Run's codes, view/Jig.h), named for the commands that
// run the tool and act on it, among them the room's pillar insertion, which stands below the
// tools and sees no window header.
#pragma once

enum class EToolResult : int
{
    kAccepted = 1,  // the tool did its work
    kNothing = 2,   // nothing to act on
    kCancelled = 3, // Escape, or the main window closed meanwhile
};

// The result of Run's code: 1 and 3 as named, any other code nothing to act on.
inline EToolResult ToolResultOf(int code)
{
    return code == 1   ? EToolResult::kAccepted
           : code == 3 ? EToolResult::kCancelled
                       : EToolResult::kNothing;
}
