// The five reference windows PAISES, REGIONES, PROVINCIAS, CIUDADES and PREFIJOS: each lays out
// its rows over the shared base and forwards its list choices to its logic.
#pragma once

#include "geo/cities_window_logic.h"
#include "geo/countries_window_logic.h"
#include "geo/prefixes_window_logic.h"
#include "geo/provinces_window_logic.h"
#include "geo/regions_window_logic.h"
#include "gui/geo/reference_window_base.h"

namespace geo_gui {

// Everything passed by reference must outlive the window; `separators` are the operator's.
class CountriesWindow final : public ReferenceWindowBase {
    Q_OBJECT
  public:
    CountriesWindow(geo::ReferenceData& data, lang::MessageSink& sink, text::Separators separators);
    geo::CountriesWindowLogic& logic() { return logic_; }

  private:
    geo::CountriesWindowLogic& logic_;
};

class RegionsWindow final : public ReferenceWindowBase {
    Q_OBJECT
  public:
    RegionsWindow(geo::ReferenceData& data, lang::MessageSink& sink, text::Separators separators);
    geo::RegionsWindowLogic& logic() { return logic_; }

  private:
    geo::RegionsWindowLogic& logic_;
};

class ProvincesWindow final : public ReferenceWindowBase {
    Q_OBJECT
  public:
    ProvincesWindow(geo::ReferenceData& data, lang::MessageSink& sink, text::Separators separators);
    geo::ProvincesWindowLogic& logic() { return logic_; }

  private:
    geo::ProvincesWindowLogic& logic_;
};

class CitiesWindow final : public ReferenceWindowBase {
    Q_OBJECT
  public:
    CitiesWindow(geo::ReferenceData& data, lang::MessageSink& sink, text::Separators separators);
    geo::CitiesWindowLogic& logic() { return logic_; }

  private:
    geo::CitiesWindowLogic& logic_;
};

class PrefixesWindow final : public ReferenceWindowBase {
    Q_OBJECT
  public:
    PrefixesWindow(geo::ReferenceData& data, lang::MessageSink& sink, text::Separators separators);
    geo::PrefixesWindowLogic& logic() { return logic_; }

  private:
    geo::PrefixesWindowLogic& logic_;
};

// The window of `spec` (one of the five reference files); nullptr for any other file.
std::unique_ptr<ReferenceWindowBase> makeReferenceWindow(const store::KeyedFileSpec& spec,
                                                         geo::ReferenceData& data,
                                                         lang::MessageSink& sink,
                                                         text::Separators separators);

}  // namespace geo_gui
