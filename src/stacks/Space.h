#pragma once
// The stacks a design may choose from: symmetric, one material, the bottom
// half given ply by ply from the list of angles and mirrored about the
// mid-plane; and the layup rules that narrow them. One header for the whole
// space: the halves, the rules, the levels, the count of a level's stacks
// and the orders of given counts.

#include "stacks/Half.h"
#include "stacks/Level.h"
#include "stacks/Orders.h"
#include "stacks/Rules.h"
#include "stacks/StackCounter.h"
