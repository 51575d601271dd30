/*
 * Registers itself as the progress service for its lifetime through m_scope. The EXPECT checks
 * hold calls to the order begin, steps, end, with one display at a time.
 */
#include "tests/support/ScriptedProgress.h"

#include <gtest/gtest.h>

ScriptedProgress::ScriptedProgress() : m_scope(*this) {}

// A display still open at destruction means end was never called.
ScriptedProgress::~ScriptedProgress() { EXPECT_FALSE(open) << "a progress display was left open"; }

ScriptedProgress& ScriptedProgress::cancelAfter(int n)
{
    m_cancelAfter = n;
    return *this;
}

ScriptedProgress& ScriptedProgress::cancelWhen(std::function<bool()> when)
{
    m_cancelWhen = std::move(when);
    return *this;
}

void ScriptedProgress::begin(const QString& title, const QString& cancelText, int total)
{
    EXPECT_FALSE(open) << "a second progress display while one is open";
    open = true;
    titles << title;
    cancelTexts << cancelText;
    totals.push_back(total);
}

bool ScriptedProgress::step(int done, const QString& label)
{
    EXPECT_TRUE(open) << "a progress step without a display";
    steps.push_back(done);
    labels << label;
    // The condition is tested before the step count.
    if (m_cancelWhen && m_cancelWhen())
        return false;
    // With cancelAfter(2), step(1) returns true and step(2) returns false; -1 never cancels.
    return m_cancelAfter < 0 || done < m_cancelAfter;
}

void ScriptedProgress::end()
{
    EXPECT_TRUE(open) << "a progress display closed twice";
    open = false;
}
