"""The settings files the benchmark starts haminagi.exe with."""

# Power off in coil mode: start-up and memory without a tone, and the first
# idle measurement (the timer's one tick after start stops it).
COIL_POWER_OFF = {"MenuCheck": {"Power": 2, "ModeSelect": 1, "FrequencyWindow": 2}}

# Spray mode: the spray window shown, with the burst of the designed length.
SPRAY = {"MenuCheck": {"Power": 2, "ModeSelect": 2, "FrequencyWindow": 2}}
SPRAY_BURST_S = 1

# The spray settings as designed. A file that holds either settings section
# must hold both whole, or the program warns of each missing key at start.
SPRAY_DESIGNED = {"StTime": 1, "StFrequencyMode": 1, "StFrequency": 6000, "StWindow": 1}

# Coil mode with the power on and the frequency window shown: a 1 s tone every 2 s.
TONE_LENGTH_S = 1
TONE_INTERVAL_S = 2
TONE_RANGE_HZ = (6000, 9000)
COIL_TONES = {
    "MenuCheck": {"Power": 1, "ModeSelect": 1, "FrequencyWindow": 1},
    "HaminagiMode": {"HnTime": TONE_LENGTH_S, "HnInterval": TONE_INTERVAL_S,
                     "HnFrequencyStart": TONE_RANGE_HZ[0], "HnFrequencyEnd": TONE_RANGE_HZ[1]},
    "SattyuMode": SPRAY_DESIGNED,
}

# Coil mode with tones as long as their interval: each follows the one before
# at once, a 1 s tone every second.
BACK_TO_BACK_S = 1
COIL_BACK_TO_BACK = {
    "MenuCheck": {"Power": 1, "ModeSelect": 1, "FrequencyWindow": 2},
    "HaminagiMode": {"HnTime": BACK_TO_BACK_S, "HnInterval": BACK_TO_BACK_S,
                     "HnFrequencyStart": TONE_RANGE_HZ[0], "HnFrequencyEnd": TONE_RANGE_HZ[1]},
    "SattyuMode": SPRAY_DESIGNED,
}
