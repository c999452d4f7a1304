// What an interactive tool's handlers answer and how its run ended (view/Jig.h), named for the
// tools, the commands that run them and act on the result, and the room's tool interface
// (IArchTools), which stands below the tools and sees no window header.
#pragma once

enum class EToolResult : int
{
    kGoOn = 0,      // a handler's or a step's answer: the tool runs on (a run never ends so)
    kAccepted = 1,  // the tool did its work
    kNothing = 2,   // nothing to act on
    kCancelled = 3, // Escape, or the main window closed meanwhile
};

// The code the platform's tool loop carries for a result (non-zero ends the loop).
inline int ToolLoopCode(EToolResult result)
{
    return static_cast<int>(result);
}

// The result of the loop's code: 1 and 3 as named, any other code nothing to act on.
inline EToolResult ToolResultOf(int code)
{
    return code == 1   ? EToolResult::kAccepted
           : code == 3 ? EToolResult::kCancelled
                       : EToolResult::kNothing;
}
