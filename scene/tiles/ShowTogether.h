// Showing or hiding many scene nodes of one kind at once (tiles, watched mesh nodes).
#pragma once

#include <vector>

// Sets each node's visibility as its setVisible does. What setVisible reads of each node is
// asked for, for all of them, before the first is set: the nodes of a part lie apart in memory,
// and set one after another each waited for its own cache miss (the doors' layer toggled on
// thousands of units waited on them one by one). Node has PrefetchVisibility and setVisible.
template <class Node>
void SetVisibleTogether(const std::vector<Node*>& nodes, bool visible)
{
    for (const Node* node : nodes)
        node->PrefetchVisibility();
    for (Node* node : nodes)
        node->setVisible(visible);
}
