// SPDX-FileCopyrightText: 2026 The ミルカ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <dlfcn.h>

// A shared library opened when first needed rather than at the program's
// start, which loads and binds every library linked in before the first
// window: the sound and speech libraries bring dozens more with them. The
// library stays loaded to the end of the process (some start threads).
class LazyLibrary {
public:
    // soname: the name of the version the program is built against. Its
    // symbols are global, as if it had been linked: FluidSynth opened with
    // local symbols renders the first buffer after many opens and closes of
    // its synthesizer hundreds of times slower.
    explicit LazyLibrary(const char* soname)
        : m_handle(dlopen(soname, RTLD_NOW | RTLD_GLOBAL))
    {
    }
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Points function at the library's symbol name; false when the library or
    // the symbol is missing. Use the declaration from the library's header:
    // bind(api.f, "f") with api.f of type decltype(&f).
    template <typename Function>
    bool bind(Function*& function, const char* name) const
    {
        function = m_handle ? reinterpret_cast<Function*>(dlsym(m_handle, name)) : nullptr;
        return function != nullptr;
    }

private:
    void* m_handle;
};

// The functions of one library, opened and bound with the first call and kept
// for the rest of the process: Api is a struct of function pointers, bindAll
// binds each with LazyLibrary::bind and tells whether all were found. Null
// when the library or one of the functions is missing. Both the library and
// the functions stay, also through exit, where sounds are still closed. Each
// call site passes its own lambda, and so has a cache of its own.
template <typename Api, typename BindAll>
const Api* lazyApi(const char* soname, BindAll bindAll)
{
    static const Api* const loaded = [&]() -> const Api* {
        static const auto* library = new LazyLibrary(soname);
        static auto* api = new Api;
        return bindAll(*library, *api) ? api : nullptr;
    }();
    return loaded;
}
