#pragma once

#include "exchange/core/XlsxXml.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>
#include <functional>

// Copies a part token by token, keeping every prefix and attribute as
// written. The copy collects in a string as runs of text; raw() lets new
// elements be appended between the copied tokens, and mark() and rewind()
// take back what was copied since a point. A part that is not well-formed,
// or has an element crowded with attributes, is damage (XlsxXml).
class XlsxXmlCopier {
public:
    XlsxXmlCopier(const QByteArray& data, const QString& where);

    // The part without the elements that drop() picks.
    static QByteArray withoutElements(const QByteArray& data, const QString& where,
                                      const std::function<bool(const QXmlStreamReader&)>& drop);

    bool next();

    // The text written so far, with any open start tag closed.
    QString& raw()
    {
        closeStartTag();
        return m_out;
    }
    qsizetype mark() { return raw().size(); }
    // Characters copied so far.
    qsizetype size() const { return m_out.size(); }
    void rewind(qsizetype mark) { m_out.truncate(mark); }

    void copyToken();
    // A start tag of the given name, left open for attributes; the element
    // ends through copyToken() on the reader's end element, or endElement().
    void startElement(QStringView qualifiedName);
    void attribute(QStringView qualifiedName, QStringView value);
    void endElement(QStringView qualifiedName);
    // Escaped as element text.
    void text(QStringView text);

    // From the current start element through its end, copied to the output
    // or passed over; onStart sees every start element inside it.
    void copyRest(const std::function<void(QStringView)>& onStart = {}) { walkRest(true, onStart); }
    void skipRest(const std::function<void(QStringView)>& onStart = {}) { walkRest(false, onStart); }

    QByteArray result() { return m_out.toUtf8(); }

    const QString& where() const { return m_where; }

private:
    void walkRest(bool copy, const std::function<void(QStringView)>& onStart);
    void closeStartTag()
    {
        if (m_startTagOpen) {
            m_out += u'>';
            m_startTagOpen = false;
        }
    }

    QString m_out;
    // A start tag is closed by what follows it: "/>" when its end does.
    bool m_startTagOpen = false;
    QString m_where;

public:
    XlsxXml::PartReader r;
};
