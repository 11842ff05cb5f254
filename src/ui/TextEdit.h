// TExtendEdit: a one-line number field with a numeric style, key filter, range and alert colour.
#pragma once

#include <QColor>
#include <QLineEdit>

#include <functional>

class QMenu;

enum TEditType { esGeneral = 0, esInteger = 1, esFloat = 2, esCurrency = 3, esPercentage = 4 };
using TDecWidth = int;   // 0..9

class TExtendEdit;

// Whether and how an out-of-range value recolours its field.
class TAlertData {
public:
    explicit TAlertData(TExtendEdit* owner);
    bool active() const { return m_active; }
    void setActive(bool active);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

private:
    TExtendEdit* m_owner;   // not owned
    bool m_active = false;
    QColor m_color;
};

// The field's range, whether it is enforced, and its normal colour.
class TRangeData {
public:
    explicit TRangeData(TExtendEdit* owner);
    bool enforce() const { return m_enforce; }
    void setEnforce(bool enforce);
    double minValue() const { return m_min; }
    void setMinValue(double value);
    double maxValue() const { return m_max; }
    void setMaxValue(double value);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

private:
    TExtendEdit* m_owner;   // not owned
    bool m_enforce = false;
    double m_min = 0.0;
    double m_max = 1000.0;
    QColor m_color;
};

class TExtendEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TExtendEdit(QWidget* parent = nullptr);
    ~TExtendEdit() override;

    bool activeFocus() const { return m_activeFocus; }
    void setActiveFocus(bool on);
    TAlertData& Alert() { return m_alert; }
    TRangeData& Range() { return m_range; }
    TDecWidth decimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(TDecWidth places);
    TEditType editStyle() const { return m_style; }
    void setEditStyle(TEditType style);
    bool OORError() const { return m_oorError; }
    void setOORError(bool on) { m_oorError = on; }

    // No storage of its own: reading parses the text, writing rewrites it.
    double value() const;
    void setValue(double value);

    double TextToValue(const QString& text) const;

    // Limits typing only; the program's own texts are never cut (hides QLineEdit's, which would).
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length);

    // Decimals typed or pasted beyond the decimal places are taken, after "." or "," alike (the
    // field writes the user's own separator), and rounded away when the field is left; the length
    // limit then counts the digits before the separator, as typed and as rounded. A volume read off
    // as 2.5 ml ends as 3, as the same text in a file or a pasted block does, not as "2." (2) or "25".
    void setRoundsTypedDecimals(bool on) { m_roundsTypedDecimals = on; }
    bool roundsTypedDecimals() const { return m_roundsTypedDecimals; }
    // What refused() says when a typed character would pass the length limit.
    void setLengthRefusal(const QString& reason) { m_lengthRefusal = reason; }

    // Whether entering the field selects its whole text (on by default).
    bool autoSelect() const { return m_autoSelect; }
    void setAutoSelect(bool on) { m_autoSelect = on; }

    // Called by TAlertData and TRangeData when a setting changes.
    void Validate();

    // Puts pasted or dropped text in place of the selection as the user's edit, held to the rules
    // of typing: cut to the room the length limit leaves, then kept only when the key filter would
    // let every character through; otherwise nothing changes and the refusal beep sounds.
    bool insertChecked(const QString& text);
    // The context menu: the standard commands, their paste checked, without the Ctrl shortcuts the
    // field refuses as typed keys.
    QMenu* createFieldMenu();

    // Whether the key filter lets `text` through when it is typed into the emptied field, a
    // character at a time, within the length limit.
    bool acceptsWhole(const QString& text) const;
    // The text the field shows for its value once it is left (the display form).
    QString shownText() const;
    // The same for another text, as if the field held it.
    QString shownText(const QString& text) const;

    // A handler offered every paste from the clipboard (Shift+Insert, the menu's Paste, and then
    // also Ctrl+V) before the field inserts it; it returns true when it has dealt with the text.
    void setPasteHandler(std::function<bool(const QString&)> handler) { m_pasteHandler = std::move(handler); }
    // Adds commands of the window to the field's context menu.
    void setMenuExtender(std::function<void(QMenu*)> extender) { m_menuExtender = std::move(extender); }
    // Leaves the Undo and Redo keys to the window's commands rather than undoing in the field.
    void setWindowUndo(bool on) { m_windowUndo = on; }

    // A tray that measured nothing: the field shows a dash on a hatched grey ground in place of
    // its value (which stays 0), so that it is not read as a dry tray.
    void setMarkedMissing(bool missing);
    bool markedMissing() const { return m_markedMissing; }

signals:
    // A typed character was turned away because the text would pass the length limit; `reason`
    // tells the user why (the character itself goes unseen).
    void refused(const QString& reason);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    enum class Verdict { Accepted, Refused, TooLong };
    Verdict judge(const QString& typed, Qt::KeyboardModifiers modifiers) const;
    Verdict judgeAt(const QString& current, int caret, const QString& selected, const QString& typed,
                    int selectionAt = 0) const;
    bool acceptsAt(const QString& current, int caret, const QString& selected, const QString& typed,
                   int selectionAt = 0) const
    {
        return judgeAt(current, caret, selected, typed, selectionAt) == Verdict::Accepted;
    }
    bool isSeparator(const QString& typed) const;
    bool fitsLength(const QString& candidate) const;
    QString withOwnSeparator(const QString& text) const;
    bool allowsInsertion(const QString& inserted) const;
    bool allowsInsertionAt(QString current, int caret, const QString& inserted) const;
    void pasteClipboard();
    bool editing() const;
    QString displayForm(double number) const;
    QString editingForm(const QString& current) const;
    double shownValue(double value) const;
    double showableBound(double bound, bool upper) const;
    void warnOutOfRange();
    void attachValidation();

    void RefreshText();
    void EnforceRange();
    void UpdateColor();
    void ShowDisplayText();
    void ShowEditingText();

    TAlertData m_alert;
    TRangeData m_range;
    TEditType m_style = esGeneral;
    TDecWidth m_decimalPlaces = 0;
    bool m_activeFocus = true;
    bool m_oorError = false;
    int m_enforceDepth = 0;   // guards against endless re-clamping of an unshowable bound
    int m_maxLength = 32767;
    bool m_autoSelect = true;
    bool m_selectAfterClick = false;
    bool m_reattaching = false;
    bool m_windowUndo = false;
    bool m_markedMissing = false;
    bool m_roundsTypedDecimals = false;
    QString m_lengthRefusal;
    QMetaObject::Connection m_validation;
    std::function<bool(const QString&)> m_pasteHandler;
    std::function<void(QMenu*)> m_menuExtender;
};
