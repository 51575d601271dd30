#pragma once

#include "platform/MessageService.h"

#include <QString>

#include <utility>
#include <vector>

// Answers every box at once: questions with the given answer, inputs with "".
// Every box is kept, so that a benchmark can tell a step that did its work
// from one that told its user it failed.
class SilentMessages : public MessageService {
public:
    struct Box {
        MsgButtons buttons;
        QString text;
    };

    explicit SilentMessages(MsgAnswer answer = MsgAnswer::Ok) : m_answer(answer) {}
    MsgAnswer messageBox(const QString& text, MsgButtons buttons, const QString&) override
    {
        m_shown.push_back({buttons, text});
        return buttons == MsgButtons::Ok ? MsgAnswer::Ok : m_answer;
    }
    QString inputBox(const QString& prompt, const QString&, const QString&) override
    {
        m_shown.push_back({MsgButtons::Ok, prompt});
        return {};
    }
    std::optional<QString> passwordBox(const QString& prompt, const QString&) override
    {
        m_shown.push_back({MsgButtons::Ok, prompt});
        return std::nullopt;
    }

    // The boxes shown since the last call, in their order.
    std::vector<Box> takeShown() { return std::exchange(m_shown, {}); }

    // The text of the first box since the last call that was no question
    // (a message, which tells of a failure or asks for input), "" when none
    // was; the questions are dropped with it.
    QString takeMessage()
    {
        for (const Box& box : takeShown())
            if (box.buttons == MsgButtons::Ok)
                return box.text.isEmpty() ? QStringLiteral("(a box without text)") : box.text;
        return {};
    }

private:
    MsgAnswer m_answer;
    std::vector<Box> m_shown;
};
