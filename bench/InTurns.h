#pragma once

// Runs the two sides of a ratio in turn number turn: a first in even turns, b
// first in odd ones, so that neither side always meets the machine's moment
// after the other.
template <class A, class B>
void inTurns(int turn, A a, B b)
{
    if (turn % 2 == 0) {
        a();
        b();
    } else {
        b();
        a();
    }
}
