#pragma once

#include "controls/ucEntry.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstdint>

// What the page tests do and read as a user would, shared by the tests on
// the fake host and those on the whole window.
namespace UserInput {

// The box of an entry that the user types into.
inline QLineEdit* box(ucEntry* e)
{
    return e->Style() == 2 ? e->findChild<QComboBox*>(QStringLiteral("combo"))->lineEdit()
                           : e->findChild<QLineEdit*>(QStringLiteral("text"));
}

// Types into an entry as a user does: the old text is replaced.
inline void type(ucEntry* e, const QString& text)
{
    QLineEdit* typed = box(e);
    typed->selectAll();
    QTest::keyClick(typed, Qt::Key_Backspace);
    bool ascii = true;
    for (QChar c : text)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        QTest::keyClicks(typed, text);
    else
        typed->insert(text); // as a paste: key events know only ASCII
}

// Pastes text into a box with Ctrl+V, at its cursor, as a user does.
inline void paste(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Writes an entry's text as the program does, past the typing limit.
inline void put(ucEntry* e, const QString& text)
{
    const std::int16_t limit = e->MaxCharacters();
    e->setMaxCharacters(0);
    e->setValue(text);
    e->setMaxCharacters(limit);
}

// The texts of a list's lines, in its order.
inline QStringList items(const QAbstractItemView* list)
{
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i)
        texts << model->index(i, 0).data().toString();
    return texts;
}

} // namespace UserInput
