"""Settings files that tests start from: the designed initial values, with changes."""

DESIGNED = {
    "MenuCheck": {"ModeSelect": "1", "Power": "1", "FrequencyWindow": "2"},
    "HaminagiMode": {"HnTime": "1", "HnInterval": "3", "HnFrequencyStart": "6000",
                     "HnFrequencyEnd": "9000"},
    "SattyuMode": {"StTime": "1", "StFrequencyMode": "1", "StFrequency": "6000",
                   "StWindow": "1"},
}


def designed_with(**changes):
    """The designed file with some keys changed, by key name (key names are unique)."""
    sections = {name: dict(keys) for name, keys in DESIGNED.items()}
    for key, value in changes.items():
        section = next(name for name, keys in sections.items() if key in keys)
        sections[section][key] = str(value)
    return sections
