# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Programs that draw Kelvari's sprite sheets and synthesise its sounds.
