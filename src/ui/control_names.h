#pragma once
#include <QObject>
#include <QString>

// Every control carries the name it has in the window's design as its Qt
// object name, so tests and tools find it with findChild. Members of a control
// array are named with their index after an underscore: Check1(2) is
// "Check1_2", ToolBox1(11) is "ToolBox1_11"; they also carry the index in the
// dynamic property "index".
inline QString arrayName(const char* name, int index) {
    return QString::fromLatin1(name) + '_' + QString::number(index);
}

template <class T> T* named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

template <class T> T* namedAt(T* object, const char* name, int index) {
    object->setObjectName(arrayName(name, index));
    object->setProperty("index", index);
    return object;
}
