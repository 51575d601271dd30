#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <utility>

// One title of the collection. Records are always copied, never shared.
//
// A title read from a list keeps where its texts stand in the list's bytes
// and makes each text when it is first asked for: a load of 9999 titles then
// makes none, and a page that shows the film names makes only those. A
// record is therefore not to be read from two threads at once.
class clsDatentraeger {
public:
    // The bytes of a list (valid UTF-8) and the program folder at its
    // reading, which relative cover and trailer paths are taken from.
    class RecurringTexts;
    struct ListBytes {
        ListBytes(QByteArray bytes, QString root);
        ~ListBytes();
        QByteArray bytes;
        QString root;
        // The texts that recur from title to title (formats, genres,
        // actors, ...) are made once and shared by the titles.
        std::unique_ptr<RecurringTexts> recurring;
    };
    // The texts kept as lines of a list, in the order the list holds them.
    enum Line : std::uint8_t {
        LineFilmname,
        LineFormat,
        LineGenre,
        LineLandJahr,
        LineSonstiges,
        LineSchauspieler, // the five actors between "#"
        LineRegie,
        LineBildpfad,
        LineTrailerpfad,
        kLines
    };
    // Where each of those lines begins in the list's bytes.
    struct LineStarts {
        std::uint32_t at[kLines];
    };

    void Clear();
    // The texts become those lines of list, made when first read.
    void SetLines(std::shared_ptr<const ListBytes> list, const LineStarts& starts);

    // By value, so that a text made for the title moves in.
    void SetFilmname(QString v) { take(LineFilmname, m_Filmname, std::move(v)); }
    void SetBewertung(std::uint8_t v) { m_Bewertung = v; }
    void SetFormat(QString v) { take(LineFormat, m_Format, std::move(v)); }
    void SetGenre(QString v) { take(LineGenre, m_Genre, std::move(v)); }
    void SetLandJahr(QString v) { take(LineLandJahr, m_LandJahr, std::move(v)); }
    void SetFsk(std::uint8_t v) { m_Fsk = v; }
    void SetLaenge(std::int16_t v) { m_Laenge = v; }
    void SetKaufpreis(std::int16_t v) { m_Kaufpreis = v; }
    void SetSonstiges(QString v) { take(LineSonstiges, m_Sonstiges, std::move(v)); }
    // The actors share a line: the other four are made before one is set.
    void SetSchauspieler1(QString v) { setActor(m_Schauspieler1, std::move(v)); }
    void SetSchauspieler2(QString v) { setActor(m_Schauspieler2, std::move(v)); }
    void SetSchauspieler3(QString v) { setActor(m_Schauspieler3, std::move(v)); }
    void SetSchauspieler4(QString v) { setActor(m_Schauspieler4, std::move(v)); }
    void SetSchauspieler5(QString v) { setActor(m_Schauspieler5, std::move(v)); }
    void SetRegie(QString v) { take(LineRegie, m_Regie, std::move(v)); }
    void SetBildpfad(QString v) { take(LineBildpfad, m_Bildpfad, std::move(v)); }
    void SetTrailerpfad(QString v) { take(LineTrailerpfad, m_Trailerpfad, std::move(v)); }

    const QString& GetFilmname() const { return text(LineFilmname, m_Filmname); }
    const QString& GetFormat() const { return text(LineFormat, m_Format); }
    std::uint8_t GetBewertung() const { return m_Bewertung; }
    const QString& GetGenre() const { return text(LineGenre, m_Genre); }
    const QString& GetLandJahr() const { return text(LineLandJahr, m_LandJahr); }
    std::uint8_t GetFsk() const { return m_Fsk; }
    std::int16_t GetLaenge() const { return m_Laenge; }
    std::int16_t GetKaufpreis() const { return m_Kaufpreis; }
    const QString& GetSonstiges() const { return text(LineSonstiges, m_Sonstiges); }
    const QString& GetSchauspieler1() const { return text(LineSchauspieler, m_Schauspieler1); }
    const QString& GetSchauspieler2() const { return text(LineSchauspieler, m_Schauspieler2); }
    const QString& GetSchauspieler3() const { return text(LineSchauspieler, m_Schauspieler3); }
    const QString& GetSchauspieler4() const { return text(LineSchauspieler, m_Schauspieler4); }
    const QString& GetSchauspieler5() const { return text(LineSchauspieler, m_Schauspieler5); }
    const QString& GetRegie() const { return text(LineRegie, m_Regie); }
    const QString& GetBildpfad() const { return text(LineBildpfad, m_Bildpfad); }
    const QString& GetTrailerpfad() const { return text(LineTrailerpfad, m_Trailerpfad); }

    // The non-empty actors joined by ", ".
    QString GetSchauspielerAll() const;
    bool IsComplete() const;
    // The long text belongs to the cover file: <program folder>/longtexts/<cover name>.txt
    QString GetZusatztextPfad() const;

    // A cover or trailer path as a list line gives it, made full: a relative
    // one lies in root (the program folder), and "\" becomes "/".
    static QString completedPath(QStringView line, const QString& root);

    // Alike in every field, whether made yet or not.
    bool operator==(const clsDatentraeger& other) const;

private:
    static constexpr std::uint16_t bit(Line line) { return std::uint16_t(1u << line); }

    const QString& text(Line line, const QString& field) const
    {
        if (m_unmade & bit(line)) [[unlikely]]
            make(line);
        return field;
    }
    void take(Line line, QString& field, QString&& v)
    {
        m_unmade &= std::uint16_t(~bit(line));
        field = std::move(v);
        if (m_unmade == 0)
            m_list.reset();
    }
    void setActor(QString& field, QString&& v)
    {
        text(LineSchauspieler, field);
        field = std::move(v);
    }
    // Makes the line's text(s) from the list's bytes.
    void make(Line line) const;

    mutable QString m_Filmname;
    mutable QString m_Format;
    std::uint8_t m_Bewertung = 0;
    std::uint8_t m_Fsk = 0;
    std::int16_t m_Laenge = 0;
    std::int16_t m_Kaufpreis = 0;
    // The lines whose texts are not made yet, one bit a line.
    mutable std::uint16_t m_unmade = 0;
    mutable QString m_Genre;
    mutable QString m_LandJahr;
    mutable QString m_Sonstiges;
    mutable QString m_Schauspieler1;
    mutable QString m_Schauspieler2;
    mutable QString m_Schauspieler3;
    mutable QString m_Schauspieler4;
    mutable QString m_Schauspieler5;
    mutable QString m_Regie;
    mutable QString m_Bildpfad;
    mutable QString m_Trailerpfad;
    // Held while a text is still to be made from it.
    mutable std::shared_ptr<const ListBytes> m_list;
    LineStarts m_starts{};
};
