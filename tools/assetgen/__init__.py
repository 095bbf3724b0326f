# Programs that draw Kelvari's sprite sheets and synthesise its sounds.
