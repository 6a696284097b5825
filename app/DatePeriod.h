#pragma once
// The dialog that chooses a period "Выберите период": two dates typed freely, or a month, a
// quarter or a whole year of the chosen year. Entering a month, quarter or year control
// checks its radio button; checking a button or changing its control sets both dates.
#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QRadioButton;
class QSpinBox;

// The year box ends at 9999, the last year a date can hold.
inline constexpr int kPeriodYearMin = 1900;
inline constexpr int kPeriodYearMax = 9999;

class TfmDatePeriod : public QDialog {
    Q_OBJECT
public:
    explicit TfmDatePeriod(QWidget* parent = nullptr);

    // Shows the dialog on the period; OK stores the chosen dates into from and to, any other
    // result sets both to today. Returns the dialog's result.
    int Execute(QDate& from, QDate& to);

    QRadioButton* rbPeriod;
    QRadioButton* rbMonth;
    QRadioButton* rbKvartal;
    QRadioButton* rbYear;
    QDateEdit* dtpOt;
    QDateEdit* dtpDo;
    QComboBox* cbMonth;
    QComboBox* cbxKvartal;
    QSpinBox* seYear;

    QDate From() const;
    QDate To() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyMonth();
    void ApplyQuarter();
    void ApplyYear();
    void SetPeriod(const QDate& from, const QDate& to);
    int Year() const;
};
