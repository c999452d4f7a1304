// A node of any kind that counts the animation passes that reach it: the tests of the nodes
// that spare a pass to what did not change (the plan's groups and their holder, the units'
// parts) count what a frame walked.
#pragma once

#include "archive/EngineHeaders.h"

template <class TNode> class CCounted : public TNode
{
public:
    using TNode::TNode;
    void OnAnimate(irr::u32 timeMs) override
    {
        ++passes;
        TNode::OnAnimate(timeMs);
    }
    int passes = 0;
};
