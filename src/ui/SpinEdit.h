// SpinEdit: a whole-number field with up and down buttons that keeps any typed text while typing
// and signals every change of its text. It may show its whole number in other units (inches for
// millimetres) with decimals, while value() stays the whole number.
#pragma once

#include <QAbstractSpinBox>
#include <QValidator>

#include <functional>

class SpinEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // The text read as a whole number; the lower limit when it is not one.
    int value() const;
    // Writes the value, brought inside the limits where they are set, when its text differs from
    // the one shown; writing what is already shown changes nothing and signals nothing.
    void setValue(int value);

    // How the whole number held is shown and typed: as fromHeld(value) with `decimals` decimals in
    // the user's regional form, a typed number read back as toHeld(typed). None by default: the
    // whole number itself, digits only.
    struct Shown {
        std::function<double(int)> fromHeld;
        std::function<int(double)> toHeld;
        int decimals = 0;
    };
    // Shows the value held in the new form, quietly when the value stays the same.
    void setShown(Shown shown);

    // Whether the text reads as a number now (not empty, a sign or a separator alone).
    bool holdsNumber() const;

    // Limits apply only when they differ (as 0 and 0, the default, do not).
    void setLimits(int minValue, int maxValue);
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    bool hasLimits() const { return m_min != m_max; }

    // The largest size a value can have (either sign): a text past it is refused, and refused()
    // says why. None by default.
    void setLargest(int largest, const QString& reason);

    void stepBy(int steps) override;
    // Only a whole number as value() reads it, or the start of one (empty, a sign alone): a text
    // typed, pasted or dropped that would show one number and read as another is refused whole.
    QValidator::State validate(QString& input, int& pos) const override;

signals:
    // Every change of the text: a keystroke, a step that changes the value, a program write.
    void changed();
    // A text was turned away for being larger than the field takes; `reason` says so.
    void refused(const QString& reason);

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int bounded(qint64 value) const;
    int heldFrom(const QString& text) const;
    bool acceptsCharacter(const QString& typed) const;
    QValidator::State judge(const QString& text) const;
    bool showsDecimals() const { return m_shown.decimals > 0; }
    QString textFor(int value) const;
    // A typed number with all its decimals, or one left, shows the whole number it was taken as:
    // the field never shows a value other than the one held.
    void showHeldValue();

    Shown m_shown;

    int m_min = 0;
    int m_max = 0;
    int m_largest = 0;   // 0: any size
    QString m_largestReason;
    mutable bool m_tooLarge = false;   // the last text turned away was too large
};
