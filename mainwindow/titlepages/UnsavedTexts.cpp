/*
 * Asks about changed editor texts with a Yes/No/Cancel box and holds, per file path, the texts
 * whose save failed: offerOnLeaving keeps them, take hands one back, and queryClose asks about
 * each one left, front first, through askOnClosing.
 */
#include "mainwindow/titlepages/UnsavedTexts.h"

#include "data/BoxTexts.h"
#include "data/MessageTexts.h"
#include "host/PageAction.h"
#include "host/PageHost.h"
#include "platform/MessageService.h"
#include "session/Session.h"

#include <algorithm>

namespace {

constexpr int kSaveQuestion = BoxText::AskSaveChanges;
constexpr int kConfirmTitle = BoxText::ConfirmTitle;
constexpr int kNotSaved = MessageText::Failed;

} // namespace

bool UnsavedTexts::offerOnLeaving(PageHost& host, const QString& path, const QString& text, const Writer& write)
{
    const clsTranslation& box = host.session().BoxTexts();
    switch (Messages::get().messageBox(box.MultiWord(kSaveQuestion), MsgButtons::YesNoCancel,
                                       box.MultiWord(kConfirmTitle))) {
    case MsgAnswer::Yes:
        // runAction shows the failure message when write throws; the page is still left, so the
        // text is kept instead of lost.
        if (!runAction(host, kNotSaved, [&] { write(path, text); }))
            keep(path, text);
        return true;
    case MsgAnswer::No: return true;
    // Any answer other than Yes or No counts as Cancel.
    default: return false;
    }
}

void UnsavedTexts::keep(const QString& path, const QString& text)
{
    take(path); // a text kept earlier for the same file is older than this one
    m_texts.push_back({path, text});
}

std::optional<QString> UnsavedTexts::take(const QString& path)
{
    // At most one entry matches, as keep drops the older one first.
    const auto it = std::find_if(m_texts.begin(), m_texts.end(), [&](const Kept& k) { return k.path == path; });
    if (it == m_texts.end())
        return std::nullopt;
    QString text = std::move(it->text);
    m_texts.erase(it);
    return text;
}

bool UnsavedTexts::queryClose(PageHost& host, const Writer& write)
{
    while (!m_texts.empty()) {
        const Kept& first = m_texts.front();
        // Cancel or a failed save returns with this entry still at the front, so it and all after
        // it stay kept; only an entry that was answered is erased.
        if (!askOnClosing(host, [&] { write(first.path, first.text); }))
            return false;
        m_texts.erase(m_texts.begin());
    }
    return true;
}

bool UnsavedTexts::askOnClosing(PageHost& host, const std::function<void()>& save)
{
    const clsTranslation& box = host.session().BoxTexts();
    switch (Messages::get().messageBox(box.MultiWord(kSaveQuestion), MsgButtons::YesNoCancel,
                                       box.MultiWord(kConfirmTitle))) {
    case MsgAnswer::Yes: return runAction(host, kNotSaved, save);
    case MsgAnswer::No: return true;
    default: return false;
    }
}
