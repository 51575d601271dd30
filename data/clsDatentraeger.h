/*
 * A plain value record for one title: texts and small whole numbers are held directly, filled
 * through setters that take their argument by value and read through getters that return const
 * references. Nothing is validated here; the list converts and range-checks text when a field is
 * set by number. Equality compares every field.
 */
#pragma once

#include <QString>
#include <cstdint>
#include <utility>

// One title of the collection. Records are always copied, never shared.
class clsDatentraeger {
public:
    void Clear();

    // By value, so that a text made for the title moves in.
    void SetFilmname(QString v) { m_Filmname = std::move(v); }
    // Rating and age rating hold 0 to 255; the list converts their text with Numbers::toByte.
    void SetBewertung(std::uint8_t v) { m_Bewertung = v; }
    void SetFormat(QString v) { m_Format = std::move(v); }
    void SetGenre(QString v) { m_Genre = std::move(v); }
    void SetLandJahr(QString v) { m_LandJahr = std::move(v); }
    void SetFsk(std::uint8_t v) { m_Fsk = v; }
    // Length and price are signed 16-bit, -32768 to 32767.
    void SetLaenge(std::int16_t v) { m_Laenge = v; }
    void SetKaufpreis(std::int16_t v) { m_Kaufpreis = v; }
    void SetSonstiges(QString v) { m_Sonstiges = std::move(v); }
    void SetSchauspieler1(QString v) { m_Schauspieler1 = std::move(v); }
    void SetSchauspieler2(QString v) { m_Schauspieler2 = std::move(v); }
    void SetSchauspieler3(QString v) { m_Schauspieler3 = std::move(v); }
    void SetSchauspieler4(QString v) { m_Schauspieler4 = std::move(v); }
    void SetSchauspieler5(QString v) { m_Schauspieler5 = std::move(v); }
    void SetRegie(QString v) { m_Regie = std::move(v); }
    // The long-text path is derived from this value, so changing the cover moves it too.
    void SetBildpfad(QString v) { m_Bildpfad = std::move(v); }
    void SetTrailerpfad(QString v) { m_Trailerpfad = std::move(v); }

    // The references point into this record and follow later setter calls on it.
    const QString& GetFilmname() const { return m_Filmname; }
    const QString& GetFormat() const { return m_Format; }
    std::uint8_t GetBewertung() const { return m_Bewertung; }
    const QString& GetGenre() const { return m_Genre; }
    const QString& GetLandJahr() const { return m_LandJahr; }
    std::uint8_t GetFsk() const { return m_Fsk; }
    std::int16_t GetLaenge() const { return m_Laenge; }
    std::int16_t GetKaufpreis() const { return m_Kaufpreis; }
    const QString& GetSonstiges() const { return m_Sonstiges; }
    const QString& GetSchauspieler1() const { return m_Schauspieler1; }
    const QString& GetSchauspieler2() const { return m_Schauspieler2; }
    const QString& GetSchauspieler3() const { return m_Schauspieler3; }
    const QString& GetSchauspieler4() const { return m_Schauspieler4; }
    const QString& GetSchauspieler5() const { return m_Schauspieler5; }
    const QString& GetRegie() const { return m_Regie; }
    const QString& GetBildpfad() const { return m_Bildpfad; }
    const QString& GetTrailerpfad() const { return m_Trailerpfad; }

    // The non-empty actors joined by ", ".
    QString GetSchauspielerAll() const;
    // True when film name and cover path are both non-empty; the other fields are not looked at.
    bool IsComplete() const;
    // The long text belongs to the cover file: <program folder>/longtexts/<cover name>.txt
    QString GetZusatztextPfad() const;

    bool operator==(const clsDatentraeger& other) const = default;

private:
    QString m_Filmname;
    QString m_Format;
    std::uint8_t m_Bewertung = 0;
    QString m_Genre;
    QString m_LandJahr;
    std::uint8_t m_Fsk = 0;
    std::int16_t m_Laenge = 0;
    std::int16_t m_Kaufpreis = 0;
    QString m_Sonstiges;
    // The list file keeps these five on one line, joined by "#".
    QString m_Schauspieler1;
    QString m_Schauspieler2;
    QString m_Schauspieler3;
    QString m_Schauspieler4;
    QString m_Schauspieler5;
    QString m_Regie;
    QString m_Bildpfad;
    QString m_Trailerpfad;
};
