#include <QApplication>

#include "Forms.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kurvilo"));
    CreateForms();
    return QApplication::exec();
}
