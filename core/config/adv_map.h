// An ordered map that answers a missing key with a default value instead of inserting it.
#pragma once

#include <map>

template <class K, class V> class advMap : public std::map<K, V> {
public:
    explicit advMap(const V& defaultValue) : defaultValue(defaultValue) {}

    // The stored value, or the default itself when the key is missing (nothing is inserted).
    V& operator[](const K& key);
    // The stored value; a missing key is first inserted with V().
    V& operator()(const K& key);
    void setVal(const K& key, const V& value);

    V defaultValue;
};

template <class K, class V> V& advMap<K, V>::operator[](const K& key) {
    auto found = this->find(key);
    return found == this->end() ? defaultValue : found->second;
}

template <class K, class V> V& advMap<K, V>::operator()(const K& key) {
    return std::map<K, V>::operator[](key);
}

template <class K, class V> void advMap<K, V>::setVal(const K& key, const V& value) {
    V& current = (*this)[key];
    if (&current == &defaultValue)
        this->emplace(key, value);
    else
        current = value;
}
